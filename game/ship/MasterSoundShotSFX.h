#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "corvane/weapons/IWeapon.h"
#include "foundation/GameEventArgs.h"

enum class ShotSoundEvent { OnShotFire = 0, OnShotLand = 1 };

// Plays a named sound on every shot its weapon fires, or on every shot that lands.
class MasterSoundShotSFX : public engine::Component {
public:
    ShotSoundEvent shotEvent = ShotSoundEvent::OnShotFire;
    // The weapon on the same object; found when the component starts if not authored.
    engine::Ref<Corvane::IWeapon> MyWeapon;
    std::string soundName;

    void Start() override;
    void OnDestroy() override;

private:
    void PlayShotSound(const GameEventArgs* args);
    bool subscribed_ = false;
};
