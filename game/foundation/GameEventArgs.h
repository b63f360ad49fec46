#pragma once

#include "foundation/EventArgs.h"

// Base of the shoot-'em-up framework's event payloads (damage, shot, drop, immunity, ...). It adds
// nothing; handlers take a `const GameEventArgs&` and look at the concrete record they expect.
struct GameEventArgs : EventArgs {};

namespace Corvane {
using ::GameEventArgs;
}
