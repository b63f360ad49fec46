#pragma once

#include <engine/core/Component.h>

// Shrinks its object sideways and removes it (a warp portal closing).
class DespawnEffect : public engine::Component {
public:
    static constexpr float DespawnDelay = 1.1f;  // seconds

    float shrinkFactorx = 1.0f;  // the x scale is multiplied by it every frame
    bool shrink = false;

    void Despawn();
    void Update() override;
};
