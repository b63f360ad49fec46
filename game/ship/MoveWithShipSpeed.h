#pragma once

#include <engine/core/Component.h>

// Moves its object down at the active ship's speed (read once, when it starts) times the factor.
class MoveWithShipSpeed : public engine::Component {
public:
    float speedfactor = 1.0f;

    float speed() const { return speed_; }

    void Start() override;
    void Update() override;

private:
    float speed_ = 0.0f;
};
