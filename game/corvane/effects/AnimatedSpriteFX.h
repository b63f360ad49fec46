#pragma once

#include <engine/core/Object.h>
#include <engine/render/Renderer.h>

#include "corvane/effects/AnimatedFX.h"

namespace Corvane {

// An animated effect whose sprite stays hidden until its animation starts.
class AnimatedSpriteFX : public AnimatedFX {
public:
    engine::Ref<engine::Renderer> renderer;

    void Awake() override;
    void OnDisable() override;

protected:
    engine::Routine Play(float delay) override;
};

}  // namespace Corvane
