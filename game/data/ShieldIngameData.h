#pragma once

#include <memory>
#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>

#include "corvane/weapons/DamageType.h"
#include "items/ItemComposite.h"
#include "items/SharedCompositeData.h"
#include "items/ShipType.h"

class ShieldStatsSO;

// A shield the player owns, is offered or has mounted, with its computed stats.
class ShieldIngameData : public SharedCompositeData {
public:
    ShieldIngameData() = default;
    explicit ShieldIngameData(std::unique_ptr<ItemComposite> composite);

    // Saved.
    ShipType playerShipType = ShipType::None;
    int ShieldSlotID = -1;
    bool isPlayerOwned = false;
    bool isEquiped = false;
    int baseShieldType = 0;
    int ShieldAngle = 0;
    float currentHP = 0;
    // Computed.
    int structureReq = 0;
    int ReactorReq = 0;
    int ComputationReq = 0;
    float Hitpoints = 0, HPRegen = 0, RegenDelay = 0, Radius = 0;
    int AngleSize = 0, PlasmaBlockChance = 0, LightningBlockChance = 0, ExplosiveBlockChance = 0;
    float GlobalHitpoints = 0, GlobalHPRegen = 0, GlobalRegenDelay = 0, GlobalRadius = 0;
    int GlobalAngleSize = 0, GlobalPlasmaBlockChance = 0, GlobalLightningBlockChance = 0,
        GlobalExplosiveBlockChance = 0;

    Kind kind() const override { return Kind::Shield; }
    const ShieldStatsSO* GetShieldStats() const;
    std::string GetIconSprite() const;
    engine::AssetReference GetPreviewAddressable() const;
    // Hands the record to the player: false, and nothing changes, when it is owned already. The
    // inventory keeps its own copy (composite, mods and stats rebuilt); this record is marked owned too.
    bool AddToPlayerInventory();
    // The computed stats into the mounted shield of the level; nothing unless equipped.
    void ApplyStatsToInstance() const;
    void EnsureComposite();
    void AddRequirementsToUsedCapacity() const;
    // The global block chance against plasma, lightning or explosive hits; 0 (logged) for other types.
    int GetGlobalBlockChanceOfDamageType(Corvane::DamageType type) const;
    engine::JsonResult OnAfterDeserialize() const;
};

ENGINE_SERIALIZE_DERIVED(ShieldIngameData, SharedCompositeData, playerShipType, ShieldSlotID, isPlayerOwned,
                         isEquiped, baseShieldType, ShieldAngle, currentHP)
