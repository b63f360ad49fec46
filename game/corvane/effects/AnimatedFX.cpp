/*
 * Keeps an object's animator off until a delay after enabling has passed, then lets it play and
 * may destroy or deactivate the object one clip length later. Awake reads that length once, for
 * both endings.
 */
#include "corvane/effects/AnimatedFX.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/World.h>

namespace Corvane {

void AnimatedFX::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    engine::Animator* a = animator.get();
    if (!a) {
        engine::Log::Warningf("AnimatedFX on {} has no animator to play", gameObject().name());
        return;
    }
    a->SetEnabled(false);
    clipLength_ = a->GetCurrentAnimatorStateInfo(0).length;
}

void AnimatedFX::OnEnable() {
    StartCoroutine(Play(EnableDelay));
}

void AnimatedFX::OnDisable() {
    // An object enabled again must wait out its delay before it plays.
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
}

engine::Routine AnimatedFX::Play(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::Animator* a = animator.get()) a->SetEnabled(true);
    switch (AfterPlayAction) {
        case AfterPlayMode::Destroy:
            DestroyAfterPlay();
            break;
        case AfterPlayMode::Deactivate:
            StartCoroutine(DeactivateAfterPlay());
            break;
        case AfterPlayMode::None:
            break;
    }
}

void AnimatedFX::DestroyAfterPlay() {
    // The timer starts with playback: a delay of 1 second and a clip of 2 end the object 3 seconds
    // after enabling.
    engine::Destroy(&gameObject(), clipLength_);
}

engine::Routine AnimatedFX::DeactivateAfterPlay() {
    co_await engine::WaitForSeconds{clipLength_};
    gameObject().SetActive(false);
}

}  // namespace Corvane
