#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/Vector3.h>

#include "corvane/weapons/IWeapon.h"
#include "foundation/GameEventArgs.h"

namespace Corvane {

enum class ShotEvent { ShotFire = 0, ShotLand = 1 };

// Shows an effect for each shot of its weapon (a muzzle flash) or for each hit (an impact), and on hits
// on enemies the floating damage number. Effects come from the tagged pools when pooling is on, else
// they are created from the template. A weapon may carry several, one per event for instance.
class ShotFX : public engine::Component {
public:
    // The pool tag of the damage numbers.
    static constexpr const char* DamagePopupTag = "DamagePopUp";
    // Damage numbers stand in front of the play field.
    static constexpr float PopupZ = -1.0f;

    ShotEvent shotEvent = ShotEvent::ShotFire;
    engine::Ref<engine::GameObject> FX;  // the effect when pooling is off
    std::string FXTag;                   // the pool tag when pooling is on
    float FXLifetime = 0.0f;             // seconds before a created effect goes; 0 or less keeps it
    bool pointConstrain = false;         // the effect follows its anchor
    float OffestOnX = 0.0f;
    float OffestOnY = 0.0f;
    float AngleOffest = 0.0f;                    // degrees; a drone's gun rewrites it from the drone's yaw
    engine::Ref<IWeapon> MyWeapon;               // the own object's weapon when empty
    bool GetAngleOffsetFromParentDrone = false;  // not read

    void Start() override;
    void HandleShotFire(const GameEventArgs* args);
    void HandleShotLand(const GameEventArgs* args);

private:
    // Places one effect; returns it (none when the pool or template gave nothing).
    engine::GameObject* PlaceEffect(engine::Vector3 position, float angle, engine::Transform* anchor);
    void ShowDamageNumber(engine::GameObject& hitObject, engine::Vector3 point);

    bool warnedNoPools_ = false;
};

}  // namespace Corvane
