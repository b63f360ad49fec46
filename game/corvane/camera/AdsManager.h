#pragma once

#include "foundation/CorvaneSingleton.h"

namespace Corvane {

// A persistent singleton without members of its own; it survives scene loads so that one instance
// lives for the whole run.
class AdsManager : public Corvane::PersistentSingleton<AdsManager> {};

}  // namespace Corvane
