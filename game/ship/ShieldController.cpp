/*
 * Lets a shield block hits, absorb them, or break and pass the rest on to its owner's health.
 * SetData binds the shield to a record and must come before damage, as it supplies the hit points
 * and block chances. TakeShieldDamage rolls for a block, works out the damage with the owner's
 * resistances and takes it from currentHP. SetCurrentHP writes each change to the bound record
 * too. Whether the shield is up is held by its collider being enabled.
 */
#include "ship/ShieldController.h"

#include <cmath>
#include <limits>

#include <engine/core/Random.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Collision2D.h>

#include "corvane/agents/Agent.h"
#include "corvane/agents/Missile.h"
#include "corvane/agents/Player.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "items/DamageCalculationManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"

using Corvane::ShieldOwnerType;

namespace {

// Cuts towards zero; a loss beyond the int range is held at the range's end instead of overflowing.
int Truncate(float v) {
    // NaN fails both comparisons below, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // As a float this limit is rounded up to 2147483648, the first value that no longer fits.
    // Inside the range 2.9 becomes 2 and -2.9 becomes -2.
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

// The health displays of the player and the wingman hear of what came through a breaking shield, as
// they do of a direct hit.
void ShieldController::ReportHealthLost(float lost, const Corvane::WeaponStageData& stage, bool isCrit) {
    EventManager* hub = EventManager::Instance();
    if (!hub) return;
    // A shield of any other owner raises no event here.
    if (side == ShieldOwnerType::Player) {
        hub->OnPlayerTakesDamage(Truncate(lost), static_cast<int>(stage.damageType), isCrit);
        hub->OnPlayerHealthChanged();
    } else if (side == ShieldOwnerType::Wingman) {
        hub->OnWingmanTakesDamage(Truncate(lost), static_cast<int>(stage.damageType), isCrit);
    }
}

bool ShieldController::DoesShieldCoverDirection(engine::Vector2 direction) const {
    const auto* collider = GetComponent<engine::Collider2D>();
    if (!collider || !collider->enabled()) return false;
    // Shield angles count from up, counter-clockwise.
    float a = std::atan2(-direction.x, direction.y) * 57.29578f;
    // atan2 gives -180 to 180 degrees, and the negative half is moved up: a direction to the right
    // (1, 0) gives -90 and so 270, one to the left gives 90.
    if (a < 0.0f) a += 360.0f;
    // Whole-number division, so a size of 45 has a half of 22. An angle of 90 with a size of 60
    // covers 60 to 120, both ends excluded.
    const int half = AngleSize / 2;
    return a > static_cast<float>(ShieldAngle - half) && a < static_cast<float>(ShieldAngle + half);
}

void ShieldController::SetData(const ShieldIngameData& data, ShieldOwnerType shieldOwner) {
    side = shieldOwner;
    boundUID_ = data.itemUID;
    if (shieldOwner == ShieldOwnerType::Player) {
        // Without a copy of its own, the player's shield is looked up by UID in BoundRecord, so
        // its hit points are written to the shield manager's record. Other owners change a private
        // copy and leave the data passed in untouched.
        ownRecord_.reset();
    } else {
        ownRecord_ = data;
    }
    ShieldAngle = data.ShieldAngle;
    AngleSize = data.GlobalAngleSize;
    // Damage types other than the three set below keep a chance of 0 and are not blocked.
    GlobalBlockChances.fill(0);
    GlobalBlockChances[static_cast<size_t>(Corvane::DamageType::Plasma)] = data.GlobalPlasmaBlockChance;
    GlobalBlockChances[static_cast<size_t>(Corvane::DamageType::Lightning)] = data.GlobalLightningBlockChance;
    GlobalBlockChances[static_cast<size_t>(Corvane::DamageType::Explosive)] = data.GlobalExplosiveBlockChance;
    currentHP = data.currentHP;
    transform().SetLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(data.ShieldAngle)});
}

ShieldIngameData* ShieldController::BoundRecord() {
    if (ownRecord_) return &*ownRecord_;
    if (boundUID_.empty()) return nullptr;
    ShieldManager* shields = ShieldManager::Instance();
    return shields ? shields->playerShieldDict.TryGetValue(boundUID_) : nullptr;
}

void ShieldController::SetCurrentHP(float value) {
    currentHP = value;
    if (ShieldIngameData* record = BoundRecord()) record->currentHP = value;
}

void ShieldController::DisableShield() {
    // With the collider off, DoesShieldCoverDirection answers false for every direction.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    SetCurrentHP(0.0f);
}

void ShieldController::TakeShieldDamage(Corvane::WeaponStageData& stage,
                                        const engine::Component* /*particles*/,
                                        engine::Vector2 /*direction*/) {
    const int type = static_cast<int>(stage.damageType);
    // A type outside 0 to 7 gets no block chance instead of reading beyond the table.
    const int blockChance = type >= 0 && type < 8 ? GlobalBlockChances[static_cast<size_t>(type)] : 0;
    // A blocked hit costs no hit points. With a chance of 25, a roll of 24 blocks and a roll of 25
    // goes through.
    if (engine::Random::Range(0, 100) < blockChance) return;

    // For the player and the wingman this temporary record carries the ship's resistances. Another
    // owner's own record is used directly when it has one; otherwise the default values stand.
    Corvane::EnemyDamageData fresh;
    Corvane::EnemyDamageData* record = &fresh;
    const ShipIngameData* ship = nullptr;
    if (side == ShieldOwnerType::Wingman) {
        DataManager* data = DataManager::Instance();
        if (data && data->gameData && data->gameData->HiredWingman()) {
            ship = &data->gameData->HiredWingman()->ShipIngameData;
        }
    } else if (side == ShieldOwnerType::Player) {
        if (ShipManager* ships = ShipManager::Instance()) ship = ships->GetCurrenActiveShip();
    } else if (owner) {
        if (Corvane::EnemyDamageData* own = owner->EnemyDamageRecord()) record = own;
    }
    if (ship) {
        fresh.explosiveResistance = ship->explosiveResistance;
        fresh.plasmaResistance = ship->plasmaResistance;
        fresh.lightningResistance = ship->lightningResistance;
    }

    const DamageCalculationManager::Result hit = DamageCalculationManager::CalcDamage(stage, *record);
    if (hit.damage >= currentHP) {
        // Worked out before DisableShield sets currentHP to 0. With 30 hit points, 50 damage
        // leaves a rest of 20; exactly 30 also breaks the shield and passes on a rest of 0.
        const float rest = hit.damage - currentHP;
        DisableShield();
        if (!owner) return;
        // The health is read before and after the call, so the displays are told what was really
        // lost rather than the rest that was passed in.
        const float before = owner->CurrentHealth();
        owner->TakeDamageOnHealth(rest, stage, *record, hit.isCrit);
        ReportHealthLost(before - owner->CurrentHealth(), stage, hit.isCrit);
        return;
    }
    SetCurrentHP(currentHP - hit.damage);
}

// Hit points are left alone: the 0 from DisableShield stays until SetCurrentHP or SetData changes
// it.
void ShieldController::EnableShield(bool /*immediate*/) {
    if (PlayerManager* players = PlayerManager::Instance()) {
        if (players->PlayerAgent() && players->PlayerAgent()->IsPlayerHidden()) return;
    }
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

void ShieldController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    HandleContactBegin(collision.gameObject());
}

void ShieldController::HandleContactBegin(engine::GameObject& other) {
    // Anything tagged as a mine is ignored even if it carries a missile component. For other
    // missiles the shield hands itself over and the missile decides what follows.
    if (other.CompareTag("Mine")) return;
    if (auto* missile = other.GetComponent<Corvane::Missile>()) missile->DoShieldCollision(*this);
}
