/*
 * Turns a weapon's shot and hit events into visible effects and damage numbers. Start finds the
 * weapon and subscribes to the kind of event that shotEvent selects. Both handlers go through
 * PlaceEffect, which takes an effect from a pool or builds it from the template and may tie it to
 * an anchor. A hit then goes on to ShowDamageNumber, which reads the enemy's damage record and
 * clears its value once a popup has been spawned.
 */
#include "corvane/weapons/ShotFX.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>
#include <engine/core/Quaternion.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "corvane/camera/PointConstrain.h"
#include "corvane/weapons/ShotArgs.h"
#include "data/DataManager.h"
#include "screens/DamagePopup.h"
#include "ship/ObjectPoolerManager.h"

namespace Corvane {

namespace {

// A drone's yaw as the flash's extra turn: in [0, 360), half a turn more when the drone faces back.
float DroneAngleOffset(const engine::Transform& drone) {
    // fmod keeps the sign, so a yaw of -30 becomes 330. Facing back, 120 becomes 300 and 200
    // becomes 380, the same turn as 20.
    float yaw = std::fmod(drone.localEulerAngles().y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    if (yaw > 90.0f && yaw < 270.0f) yaw += 180.0f;
    return yaw;
}

// The offset is measured from where the effect stands now, so it must be placed first. An existing
// component is reused, since a pooled effect can come back with one from an earlier spawn.
void Constrain(engine::GameObject& effect, engine::Transform& anchor) {
    auto* constrain = effect.GetComponent<PointConstrain>();
    if (!constrain) constrain = effect.AddComponent<PointConstrain>();
    constrain->Target = &anchor;
    constrain->constrainOffset = effect.transform().position() - anchor.position();
}

}  // namespace

void ShotFX::Start() {
    if (!MyWeapon) MyWeapon = GetComponent<IWeapon>();
    IWeapon* weapon = MyWeapon.get();
    if (!weapon) {
        engine::Log::Warningf("ShotFX on {} has no weapon to listen to", gameObject().name());
        return;
    }
    if (shotEvent == ShotEvent::ShotFire) {
        weapon->SubscribeOnShotFire(AgentEventListener(this, &ShotFX::HandleShotFire));
    } else {
        weapon->SubscribeOnShotLand(AgentEventListener(this, &ShotFX::HandleShotLand));
        weapon->SubscribeOnMissileLand(AgentEventListener(this, &ShotFX::HandleShotLand));
    }
}

engine::GameObject* ShotFX::PlaceEffect(engine::Vector3 p, float angle, engine::Transform* anchor) {
    const engine::Vector3 position{p.x + OffestOnX, p.y + OffestOnY, p.z};
    const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, 0.0f, angle + AngleOffest);
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (pools && pools->poolingEnabled) {
        // A pool that gives nothing ends the attempt: the template is not tried. FXLifetime is not
        // applied to pooled effects.
        engine::GameObject* spawned = pools->SpawnFromPool(FXTag, position, rotation);
        if (spawned && pointConstrain && anchor) Constrain(*spawned, *anchor);
        return spawned;
    }
    const engine::GameObject* templ = FX.get();
    if (!templ) return nullptr;
    engine::GameObject* effect = engine::Instantiate(*templ);
    effect->transform().SetRotation(rotation);
    effect->transform().SetPosition(position);
    if (pointConstrain && anchor) Constrain(*effect, *anchor);
    // Comes after placing and tying, so a copy of an inactive template does not show at the wrong
    // spot.
    effect->SetActive(true);
    if (FXLifetime > 0.0f) engine::Destroy(effect, FXLifetime);
    return effect;
}

void ShotFX::HandleShotFire(const GameEventArgs* args) {
    const auto* shot = dynamic_cast<const ShotFireArgs*>(args);
    if (!shot) return;
    const engine::Transform* parent = transform().parent();
    const engine::Transform* grandParent = parent ? parent->parent() : nullptr;
    if (grandParent && grandParent->gameObject().CompareTag("Drone")) {
        // Replaces any authored offset at each shot, before PlaceEffect adds it to the angle.
        AngleOffest = DroneAngleOffset(*grandParent);
    }
    PlaceEffect(shot->position, shot->angle, &transform());
}

void ShotFX::HandleShotLand(const GameEventArgs* args) {
    const auto* land = dynamic_cast<const ShotLandArgs*>(args);
    if (!land) return;
    engine::GameObject* hit = land->hitObject.get();
    PlaceEffect(land->point, land->angle, hit ? &hit->transform() : nullptr);
    if (hit) ShowDamageNumber(*hit, land->point);
}

void ShotFX::ShowDamageNumber(engine::GameObject& hitObject, engine::Vector3 point) {
    auto* enemy = hitObject.GetComponent<Enemy>();
    if (!enemy) return;
    const DataManager* data = DataManager::Instance();
    // With popups off the record keeps its value, since it is cleared only at the end.
    if (!data || !data->gameData || !data->gameData->DamagePopupsIsOn()) return;
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    if (!pools) {
        if (!warnedNoPools_) engine::Log::Warning("ObjectPoolerManager missing: hits show no damage numbers");
        warnedNoPools_ = true;
        return;
    }
    // Damage numbers always come from their pool, whether effects are pooled or not.
    engine::GameObject* popupObject = pools->SpawnFromPool(
        DamagePopupTag, {point.x + OffestOnX, point.y + OffestOnY, PopupZ}, engine::Quaternion::identity);
    if (!popupObject) return;
    EnemyDamageData& record = enemy->damageData;
    if (auto* popup = popupObject->GetComponent<DamagePopup>()) {
        // Cut towards zero; held inside the int range so that a huge hit converts safely.
        const float shown = std::clamp(std::trunc(record.damageValueforPopup), -2147483520.0f, 2147483520.0f);
        // 2147483520 is the largest float below 2^31; the int maximum itself would round up to
        // 2^31 as a float and no longer fit. A hit of 12.9 shows 12.
        popup->Setup(static_cast<int>(shown), static_cast<int>(record.source), record.isCritForPopup);
    }
    // record is a reference, so this clears the enemy's own value and a later popup does not show
    // it again.
    record.damageValueforPopup = 0.0f;
}

}  // namespace Corvane
