#pragma once

#include "foundation/Singleton.h"

// Interim: the enemy manager as far as the framework needs it, a scene object of its own under which
// an enemy's detached weapon parent waits out its bullets. The manager with the enemy templates and
// their asset references replaces this class in place.
class EnemyManager : public Singleton<EnemyManager> {};
