#pragma once

#include <memory>
#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>

#include "corvane/weapons/DamageType.h"
#include "items/ItemComposite.h"
#include "items/SharedCompositeData.h"
#include "items/ShipType.h"

class WeaponStatsSO;
namespace Corvane {
class NormalWeapon;
}

// A weapon the player owns, is offered or has mounted: where it is mounted, what is saved of it, and the
// stats computed for it (its own, and with the ship's bonuses: the global ones reach the level).
class WeaponIngameData : public SharedCompositeData {
public:
    WeaponIngameData() = default;
    explicit WeaponIngameData(std::unique_ptr<ItemComposite> composite);

    // Saved.
    ShipType playerShipType = ShipType::None;
    int TurretSlotID = -1;
    bool isPlayerOwned = false;
    bool isEquiped = false;
    int baseWeaponType = 0;
    Corvane::DamageType damageType = Corvane::DamageType::Plain;
    int fireAngle = 0;
    // Computed.
    int structureReq = 0;
    int ReactorReq = 0;
    int ComputationReq = 0;
    float damage = 0, fireRate = 0, projectileSpeed = 0, projectileSpread = 0;
    int projectileCount = 0;
    float projectileDuration = 0, critChance = 0, critMulti = 0;
    int HPGainedOnHit = 0;
    float missileSpeed = 0, missileTurnSpeed = 0;
    int missileHealth = 0;
    float damagePerSecond = 0;
    bool canHitMissiles = false;
    float globalDamage = 0, globalFireRate = 0, globalProjectileSpeed = 0, globalProjectileSpread = 0;
    int globalProjectileCount = 0;
    float globalProjectileDuration = 0, globalCritChance = 0, globalCritMulti = 0;
    int globalHPGainedOnHit = 0;
    float globalMissileSpeed = 0, globalMissileTurnSpeed = 0;
    int globalMissileHealth = 0;
    float globalDamagePerSecond = 0;
    bool globalCanHitMissiles = false;

    Kind kind() const override { return Kind::Weapon; }
    const WeaponStatsSO* GetWeaponStats() const;
    std::string GetIconSprite() const;
    engine::AssetReference GetPreviewAddressable() const;
    // Hands the record to the player: false, and nothing changes, when it is owned already. The
    // inventory keeps its own copy (with its composite, mods and stats rebuilt); this record is marked
    // owned too, so that a shop or reward offer cannot hand it out twice.
    bool AddToPlayerInventory();
    // The computed stats into the mounted gun of the level; nothing unless equipped.
    void ApplyStatsToInstance() const;
    // The mounted gun of the level (the angle editor turns it); none, logged, when not equipped or absent.
    Corvane::NormalWeapon* GetInstancedWeapon() const;
    // A record loaded from the save game gets its composite here.
    void EnsureComposite();
    // The item's requirements into the ship stat calculation's used capacities.
    void AddRequirementsToUsedCapacity() const;
    engine::JsonResult OnAfterDeserialize() const;
};

ENGINE_SERIALIZE_DERIVED(WeaponIngameData, SharedCompositeData, playerShipType, TurretSlotID, isPlayerOwned,
                         isEquiped, baseWeaponType, damageType, fireAngle)
