#pragma once

#include <engine/animation/Animator.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

namespace Corvane {

enum class AfterPlayMode { Destroy = 0, Deactivate = 1, None = 2 };

// Plays its object's animation a while after the object is enabled, then destroys or deactivates the
// object one clip length later (or leaves it). Enabling the object again plays it again.
class AnimatedFX : public engine::Component {
public:
    AfterPlayMode AfterPlayAction = AfterPlayMode::Destroy;
    float EnableDelay = 0.0f;  // seconds
    engine::Ref<engine::Animator> animator;

    float ClipLength() const { return clipLength_; }
    // Destroys the object one clip length from now.
    void DestroyAfterPlay();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual engine::Routine Play(float delay);

private:
    engine::Routine DeactivateAfterPlay();

    float clipLength_ = 0.0f;
};

}  // namespace Corvane
