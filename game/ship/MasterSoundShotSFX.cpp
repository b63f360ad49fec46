/*
 * Subscribes PlayShotSound to one of two weapon events in Start and takes it off again in
 * OnDestroy. Both methods pick the event by shotEvent, so that value must stay the same in
 * between.
 */
#include "ship/MasterSoundShotSFX.h"

#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

void MasterSoundShotSFX::Start() {
    if (!MyWeapon) MyWeapon = GetComponent<Corvane::IWeapon>();
    Corvane::IWeapon* weapon = MyWeapon.get();
    if (!weapon) {
        engine::Log::Error("MasterSoundShotSFX on " + gameObject().name() + ": no weapon to listen to");
        return;
    }
    const Corvane::AgentEventListener listener(this, &MasterSoundShotSFX::PlayShotSound);
    if (shotEvent == ShotSoundEvent::OnShotFire) {
        weapon->SubscribeOnShotFire(listener);
    } else {
        weapon->SubscribeOnShotLand(listener);
    }
    subscribed_ = true;
}

void MasterSoundShotSFX::OnDestroy() {
    Corvane::IWeapon* weapon = MyWeapon.get();
    // subscribed_ stays false when Start found no weapon, and the weapon may also have gone before
    // this component.
    if (!subscribed_ || !weapon) return;
    // Built from the same object and method as in Start, because the listener itself is not kept.
    const Corvane::AgentEventListener listener(this, &MasterSoundShotSFX::PlayShotSound);
    if (shotEvent == ShotSoundEvent::OnShotFire) {
        weapon->UnsubscribeOnShotFire(listener);
    } else {
        weapon->UnsubscribeOnShotLand(listener);
    }
}

void MasterSoundShotSFX::PlayShotSound(const GameEventArgs*) {
    engine::AudioManager::PlaySound(soundName, 1.0f, 0.0f);
}
