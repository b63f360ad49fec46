#pragma once

// The five game states, for code that tests the current state's class.
#include "flow/BeginGameState.h"
#include "flow/GalaxyLevelState.h"
#include "flow/InfiniteLevelState.h"
#include "flow/InfinitePausedState.h"
#include "flow/ShowRewardState.h"
