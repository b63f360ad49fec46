#pragma once

#include <engine/core/Component.h>

// Hides its object's model while the reward screen is up.
class DisableInRewardScreen : public engine::Component {
public:
    void Start() override;
};
