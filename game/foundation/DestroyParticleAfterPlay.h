#pragma once

#include <engine/core/Component.h>

// Removes a particle effect's object once its particle system has played.
class DestroyParticleAfterPlay : public engine::Component {
public:
    void Start() override;
};
