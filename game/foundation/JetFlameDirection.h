#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Vector3.h>

#include "corvane/movement/Mover.h"

// Stretches the jet flames (the object's children) with the ship's vertical motion: longer while it
// climbs, shorter while it drops back.
class JetFlameDirection : public engine::Component {
public:
    static constexpr float MaxLength = 2.0f;

    float speedmulti = 0.0f;
    engine::Ref<Corvane::Mover> mover;  // the player ship's, found at start

    void Start() override;
    void Update() override;

private:
    engine::Vector3 startScale_{1.0f, 1.0f, 1.0f};
};
