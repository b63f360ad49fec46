/*
 * Turns a missile stage into a launchable template and fires copies of it. Initialize completes
 * the template and stores it in the stage, SetToStage writes the stage's numbers into it, and
 * FireMissile clones it. That order matters: before the template is prepared, SetToStage may find
 * no missile to write to. NormalWeapon::Awake runs the first two steps in this order. The player
 * and enemy kinds differ in layer, homing target and where their stages come from.
 */
#include "corvane/weapons/MissileWeapon.h"

#include <string>

#include <engine/core/Layers.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>

#include "corvane/agents/Missile.h"
#include "corvane/movement/MissileMover.h"
#include "corvane/weapons/EnemyStageScaling.h"
#include "data/WeaponManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {

const char* SideName(ShieldOwnerType side) {
    switch (side) {
        case ShieldOwnerType::Wingman:
            return "Wingman";
        case ShieldOwnerType::Player:
            return "Player";
        case ShieldOwnerType::Enemy:
            return "Enemy";
        case ShieldOwnerType::PlayerDrone:
            return "PlayerDrone";
        case ShieldOwnerType::WingmanDrone:
            return "WingmanDrone";
        case ShieldOwnerType::Unused:
            break;
    }
    return "Unused";
}

// A layer name the project does not define gives a negative number; the object then keeps its
// layer.
void SetLayerByName(engine::GameObject& object, std::string_view name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer >= 0) object.SetLayer(layer);
}

}  // namespace

// Keeps the parts the template already has and adds the missing ones, so a second call on the same
// stage builds nothing twice.
void MissileWeapon::PrepareMissile(int number, MissileWeaponStageData& stage) {
    engine::GameObject* object = stage.MissileObject.get();
    if (!object) {
        // Created inactive, so that nothing on it starts before the weapon has filled it in.
        object = engine::GameObject::Create("Missile " + std::to_string(number));
        object->SetActive(false);
        object->transform().SetParent(&transform(), false);
    }
    // A collider of another shape on the template is kept; the circle is only the fallback.
    if (!object->GetComponent<engine::Collider2D>()) object->AddComponent<engine::CircleCollider2D>();
    // The script named by the stage wins over one found on the object, and a new one is added
    // last.
    Missile* missile = dynamic_cast<Missile*>(stage.MissileScript.get());
    if (!missile) missile = object->GetComponent<Missile>();
    if (!missile) missile = object->AddComponent<Missile>();
    if (!missile->MyMover) {
        MissileMover* mover = object->GetComponent<MissileMover>();
        if (!mover) mover = object->AddComponent<MissileMover>();
        missile->MyMover = mover;
    }
    // Covers a template that came with the stage, which the creation branch has not switched off.
    object->SetActive(false);
    stage.MissileObject = object;
    stage.MissileScript = missile;
    // Comes last because the overrides reach the mover through the missile's MyMover, which is
    // filled in above.
    PrepareForSide(*object, *missile);
}

// Writes into the template, not into missiles in flight, so new numbers show from the next launch
// on. Null or a stage of another kind leaves the weapon unchanged.
void MissileWeapon::SetToStage(WeaponStageData* stageData) {
    auto* stage = dynamic_cast<MissileWeaponStageData*>(stageData);
    if (!stage) return;
    SetRate(stage->Rate);
    missileTemplate = stage->MissileObject;
    missileScript = dynamic_cast<Missile*>(stage->MissileScript.get());
    randomStartRotation = stage->RandomStartRotation;
    missileLifetime = stage->LifeTime;
    missileScale = stage->Size;

    Missile* missile = missileScript.get();
    // The weapon's own fields are already set here, so a template without a missile script can
    // still be launched.
    if (!missile) return;
    missile->Damage = stage->Damage;
    missile->DestroyOnTargetLost = stage->DestroyOnTargetLost;
    if (stage->Health > 0.0f) {
        missile->Health = stage->Health;
        missile->ImmunityFromBullet = false;
    } else {
        // A stage without missile health launches missiles that shots cannot bring down.
        missile->ImmunityFromBullet = true;
    }
    if (MissileMover* mover = missile->MyMover.get()) {
        mover->SetSpeed(stage->Speed);
        mover->TurnSpeed = stage->TurnSpeed;
        // Enemy missiles keep the launch angle of their template.
        if (mover->targetOption != TargetOption::Player) mover->FireAngle = stage->FireAngle;
        if (stage->RandomStartRotation) mover->randomDirection = true;
    }
    // FireMissile reads this side back to choose the container for the copy.
    missile->SetSide(FiringSide());
    missile->parentWeapon = this;
}

// The launch angle is written into the template's mover before cloning, so that the copy starts
// with it.
engine::GameObject* MissileWeapon::FireMissile() {
    engine::GameObject* templateObject = missileTemplate.get();
    if (!templateObject) return nullptr;
    Missile* missile = missileScript.get();
    MissileMover* mover = missile ? missile->MyMover.get() : nullptr;

    float eventAngle = 0.0f;
    if (randomStartRotation) {
        // A whole number of degrees: a draw of 90 sets both the follow angle and the angle
        // reported in the shot event to 90.
        const int r = engine::Random::Range(0, 360);
        if (mover) mover->FollowAngle = static_cast<float>(r);
        eventAngle = static_cast<float>(r);
    } else if (mover) {
        mover->FollowAngle = transform().eulerAngles().z;
    }

    const ShieldOwnerType side = missile ? missile->Side() : FiringSide();
    // The weapon itself is the fallback parent when no side container is found.
    engine::Transform* container = &transform();
    const WeaponManager* weapons = WeaponManager::Instance();
    engine::GameObject* sideParent = nullptr;
    switch (side) {
        case ShieldOwnerType::Wingman:
            sideParent = weapons ? weapons->WingmanMissileParent.get() : nullptr;
            break;
        case ShieldOwnerType::Player:
            sideParent = weapons ? weapons->PlayerMissileParent.get() : nullptr;
            break;
        case ShieldOwnerType::Enemy:
            sideParent = weapons ? weapons->EnemyMissileParent.get() : nullptr;
            break;
        default:
            engine::Log::Error(std::string("unhadles missile type: ") + SideName(side));
            break;
    }
    if (sideParent) {
        // Only the sides that have a container are warned about here; the others were already
        // logged in the switch.
        container = &sideParent->transform();
    } else if (side == ShieldOwnerType::Wingman || side == ShieldOwnerType::Player ||
               side == ShieldOwnerType::Enemy) {
        engine::Log::Warningf("no missile container for side {}; the missile is launched under its weapon",
                              SideName(side));
    }

    // The template is inactive, so the copy is too, and it can be placed and scaled before
    // anything on it starts.
    engine::GameObject* copy = engine::Instantiate(*templateObject, container);
    // The container may stand anywhere, so the copy is moved to the weapon's world position.
    copy->transform().SetPosition(transform().position());
    if (missileScale != 0.0f) copy->transform().SetLocalScale({missileScale, missileScale, missileScale});
    RaiseShotFire(ShotFireArgs(eventAngle, copy->transform().position()));
    engine::Destroy(copy, missileLifetime);
    // Activated last, once position, scale and lifetime are settled.
    copy->SetActive(true);
    return copy;
}

// An empty stage list gives null even for index 0, and SetToStage ignores null.
WeaponStageData* PlayerMissileWeapon::CurrentStage() {
    if (stageIndex < 0 || stageIndex >= static_cast<int>(Stages.size())) return nullptr;
    return &Stages[static_cast<size_t>(stageIndex)];
}

void PlayerMissileWeapon::Initialize() {
    // Template names count from 1, so the stage at index 0 creates "Missile 1".
    for (size_t i = 0; i < Stages.size(); ++i) PrepareMissile(static_cast<int>(i) + 1, Stages[i]);
    Initialized = true;
}

// An index out of range or equal to the current one does nothing and raises no event. With three
// stages, Upgrade at index 2 asks for 3 and returns here, as Downgrade does at index 0.
void PlayerMissileWeapon::SetStageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Stages.size()) || index == stageIndex) return;
    stageIndex = index;
    // Applied before the event, so that listeners find the new stage in force.
    SetToStage(CurrentStage());
    OnStageChanged.Raise(nullptr);
}

void PlayerMissileWeapon::Start() {
    // Awake has applied the stage already; this pass picks up changes made to it since.
    SetToStage(CurrentStage());
}

void PlayerMissileWeapon::PrepareForSide(engine::GameObject& templateObject, Missile& missile) {
    SetLayerByName(templateObject, "Player");
    if (MissileMover* mover = missile.MyMover.get()) mover->targetOption = TargetOption::RandomEnemy;
}

void EnemyMissileWeapon::Initialize() {
    PrepareMissile(1, Settings);
    Initialized = true;
}

void EnemyMissileWeapon::SetToStage(WeaponStageData* stage) {
    // Scaling comes before the base call, which copies the numbers into the weapon and the
    // template; the flag keeps repeated calls from scaling again.
    if (stage) ScaleEnemyStageOnce(*this, *stage, stageScaled_);
    MissileWeapon::SetToStage(stage);
}

void EnemyMissileWeapon::PrepareForSide(engine::GameObject& templateObject, Missile& missile) {
    SetLayerByName(templateObject, "Enemy");
    if (MissileMover* mover = missile.MyMover.get()) mover->targetOption = TargetOption::Player;
}

// Looked up on each call and not stored, so it follows a change of player.
Agent* EnemyMissileWeapon::Target() const {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->PlayerComponent.get() : nullptr;
}

}  // namespace Corvane
