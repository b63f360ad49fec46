#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"

#include "ship/WingmanAgent.h"

// Interim: the wingman manager as far as the framework needs it. The hiring and publishing manager
// replaces this class in place.
class WingmanManager : public Singleton<WingmanManager> {
public:
    // The hired wingman's agent while one flies in the level.
    engine::Ref<WingmanAgent> ActiveAgent;
    // The hired wingman's scene object while one flies.
    engine::Ref<engine::GameObject> WingmanInstance;
};
