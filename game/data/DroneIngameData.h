#pragma once

#include <memory>
#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>
#include <engine/core/Vector3.h>

#include "corvane/weapons/DamageType.h"
#include "items/ItemComposite.h"
#include "items/SharedCompositeData.h"
#include "items/ShipType.h"

class DroneStatsSO;
namespace Corvane {
class NormalWeapon;
}

// A drone the player owns, is offered or has mounted, with its computed stats. Its requirements are
// saved as well.
class DroneIngameData : public SharedCompositeData {
public:
    DroneIngameData() = default;
    explicit DroneIngameData(std::unique_ptr<ItemComposite> composite);

    // Saved.
    ShipType playerShipType = ShipType::None;  // not reset by unequipping
    int droneSlotID = -1;
    bool isPlayerOwned = false;
    bool isEquiped = false;
    int baseDroneType = 0;
    Corvane::DamageType damageType = Corvane::DamageType::Plain;
    int DroneStatsSOArrayIndex = -1;  // kept in the format; nothing reads it
    int structureReq = 0;
    int ReactorReq = 0;
    int ComputationReq = 0;
    int fireAngle = 0;
    engine::Vector3 positionOffset;  // zero: the slot's default place
    // Computed.
    float droneSpeed = 0, damage = 0, fireRate = 0, projectileSpeed = 0, projectileSpread = 0,
          projectileDuration = 0, critChance = 0, critDamage = 0, damagePerSecond = 0;
    bool canHitMissiles = false;
    float engagementDistance = 0, leadAim = 0;
    float globalDroneSpeed = 0, globalDamage = 0, globalFireRate = 0, globalProjectileSpeed = 0,
          globalProjectileSpread = 0, globalProjectileDuration = 0, globalCritChance = 0, globalCritMulti = 0,
          globalDamagePerSecond = 0;
    bool globalCanHitMissiles = false;
    float globalEngagementDistance = 0, globalLeadAim = 0;

    Kind kind() const override { return Kind::Drone; }
    const DroneStatsSO* GetDroneStats() const;
    std::string GetIconSprite() const;
    engine::AssetReference GetPreviewAddressable() const;
    // Hands the record to the player: false, and nothing changes, when it is owned already. The
    // inventory keeps its own copy (composite, mods and stats rebuilt); this record is marked owned too.
    bool AddToPlayerInventory();
    // The computed stats into the mounted drone's gun; nothing unless equipped.
    void ApplyStatsToInstance() const;
    // The mounted drone's gun (the angle editor turns it); none, logged, when not equipped or absent.
    Corvane::NormalWeapon* GetInstancedWeapon() const;
    void EnsureComposite();
    void AddRequirementsToUsedCapacity() const;
    engine::JsonResult OnAfterDeserialize() const;
};

ENGINE_SERIALIZE_DERIVED(DroneIngameData, SharedCompositeData, playerShipType, droneSlotID, isPlayerOwned,
                         isEquiped, baseDroneType, damageType, DroneStatsSOArrayIndex, structureReq,
                         ReactorReq, ComputationReq, fireAngle, positionOffset)
