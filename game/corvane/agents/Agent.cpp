#include "corvane/agents/Agent.h"

#include <cmath>
#include <limits>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collision2D.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "items/DamageCalculationManager.h"
#include "ship/ShieldController.h"

namespace Corvane {

namespace {

EnemyDamageData ResistancesOf(const ShipIngameData* ship, DamageType source) {
    EnemyDamageData record;
    record.source = source;
    if (ship) {
        record.explosiveResistance = ship->explosiveResistance;
        record.lightningResistance = ship->lightningResistance;
        record.plasmaResistance = ship->plasmaResistance;
    }
    return record;
}

// Cuts towards zero for the damage events; a value beyond the int range (a huge health pool emptied)
// would be undefined behaviour as a plain conversion, so it is held at the range's end.
int Truncate(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

const ShipIngameData* ActiveShip() {
    ShipManager* ships = ShipManager::Instance();
    return ships ? ships->GetCurrenActiveShip() : nullptr;
}

const ShipIngameData* HiredWingmanShip() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData || !data->gameData->HiredWingman()) return nullptr;
    return &data->gameData->HiredWingman()->ShipIngameData;
}

}  // namespace

void Agent::TakeAreaDamage(WeaponStageData& stage, engine::Vector2 direction) {
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name() != "ShieldParent") continue;
        for (engine::Transform* shieldObject : child->children()) {
            auto* shield = shieldObject->gameObject().GetComponent<ShieldController>();
            // Only shields are expected there; anything else is passed over.
            if (!shield) continue;
            if (shield->DoesShieldCoverDirection(direction)) {
                shield->TakeShieldDamage(stage, nullptr, direction);
                return;
            }
        }
    }
    TakeDamage(stage.Damage, stage);
}

void Agent::TakeDamageOnHealth(float damage, const WeaponStageData& stage, EnemyDamageData& /*record*/,
                               bool isCrit) {
    if (damage <= 0.0f) return;
    SetCurrentHealth(CurrentHealth() - damage);
    const HealthDamageArgs args(damage, MaxHealth(), CurrentHealth(), stage.damageType, isCrit);
    OnTakeHealthDamage.Raise(&args);
    if (CurrentHealth() > 0.0f) return;
    if (isDying) return;
    // The player's ship is never destroyed by damage: its death sequence heals it and runs again at the
    // next hit that empties it.
    if (DefenderRecordKind() != DefenderKind::Player) isDying = true;
    StartDestroy();
}

bool Agent::Subscribe(const AgentEventListener& listener, AgentEvent kind) {
    switch (kind) {
        case AgentEvent::OnStart:
            listener.AddTo(OnStart);
            return true;
        case AgentEvent::OnDestroyStart:
            listener.AddTo(OnDestroyStart);
            return true;
        case AgentEvent::OnTakeHealthDamage:
            listener.AddTo(OnTakeHealthDamage);
            return true;
        case AgentEvent::OnTakeCollision:
            listener.AddTo(OnTakeCollision);
            return true;
        default:
            return false;
    }
}

void Agent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    HandleContactBegin(collision.gameObject());
}

void Agent::HandleContactBegin(engine::GameObject& other) {
    // Mines deal their damage by their blast, never by touch.
    if (other.CompareTag("Mine")) return;
    if (auto* dealer = other.GetComponent<ICollisionDealer>()) dealer->DoCollisionDamage(*this);
}

bool Agent::IsDestroyed() const {
    // Destroying the object marks the object, not each of its components.
    return engineState().destroyPending || engineState().destroyed || gameObject().destroyPending();
}

void Agent::StartDestroyWithoutEvents() {
    if (IsDestroyed()) return;
    StopAllCoroutines();
    DestroyGameObject();
}

void Agent::DestroyGameObject() {
    engine::Destroy(&gameObject());
}

void Agent::Start() {
    OnStart.Raise(nullptr);
}

void Agent::StartDestroy() {
    if (IsDestroyed()) return;
    StopAllCoroutines();
    OnDestroyStart.Raise(nullptr);
    DestroyGameObject();
}

engine::Routine Agent::CollisionCooldown(float seconds) {
    collisionBlocked = true;
    co_await engine::WaitForSeconds{seconds};
    collisionBlocked = false;
}

void Agent::TakeDamage(float damage, WeaponStageData& stage) {
    if (damage <= 0.0f) return;
    stage.Damage = damage;

    const bool isCollision = stage.damageType == DamageType::Collision;
    if (isCollision) {
        if (!AllowCollisionDamage() || collisionBlocked) return;
        OnTakeCollision.Raise(nullptr);
        StartCoroutine(CollisionCooldown(collisionCooldown));
    }

    // A fresh record for the player, the wingman and every collision hit; an enemy's own otherwise.
    EnemyDamageData fresh;
    EnemyDamageData* record = &fresh;
    const DefenderKind kind = DefenderRecordKind();
    if (isCollision) {
        fresh.source = DamageType::Collision;
    } else if (kind == DefenderKind::Player) {
        fresh = ResistancesOf(ActiveShip(), stage.damageType);
    } else if (kind == DefenderKind::Wingman) {
        fresh = ResistancesOf(HiredWingmanShip(), stage.damageType);
    } else if (EnemyDamageData* own = EnemyDamageRecord()) {
        own->source = stage.damageType;
        record = own;
    } else {
        // An agent without a record of its own defends without resistances.
        fresh.source = stage.damageType;
    }

    const float before = CurrentHealth();
    const DamageCalculationManager::Result hit = DamageCalculationManager::CalcDamage(stage, *record);
    TakeDamageOnHealth(hit.damage, stage, *record, hit.isCrit);
    const float lost = before - CurrentHealth();
    record->damageValueforPopup = lost;

    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    if (kind == DefenderKind::Player) {
        hub->OnPlayerTakesDamage(Truncate(lost), static_cast<int>(stage.damageType), hit.isCrit);
        hub->OnPlayerHealthChanged();
    } else if (kind == DefenderKind::Wingman) {
        hub->OnWingmanTakesDamage(Truncate(record->damageValueforPopup), static_cast<int>(stage.damageType),
                                  hit.isCrit);
    }
}

}  // namespace Corvane
