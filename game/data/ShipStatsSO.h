#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/assets/AssetReference.h>
#include <engine/assets/DefinitionRegistry.h>
#include <engine/assets/Json.h>
#include <engine/core/Vector3.h>
#include <engine/physics/Collider2D.h>

#include "items/ShipType.h"

// Declared by the collectables: fragments 13 to 22 (ship types 0 to 9), ship pieces from 26 on.
enum class CollectableType : int;

// The authored stats asset of one ship type: base health, capacities, speed and agility, slots and the
// extra slots of each evolution stage, its model and the collectables that unlock it. One file per ship
// type under ShipStatsSO::Folder.
class ShipStatsSO {
public:
    // Where the ship stats assets live under the data root.
    static constexpr std::string_view Folder = "ScriptableObjects/ShipStats";
    // The star-rating bonus arrays hold one entry per evolution stage 2 to 5.
    static constexpr int StarBonusEntries = 4;
    // Collectable type of ship type 0's fragment; the other types follow in order.
    static constexpr int FirstFragmentType = 13;
    static constexpr int FirstPieceType = 26;

    class ShipModelData {
    public:
        engine::AssetReference model;
        engine::AssetReference ModularShipPrefab;
        std::string shipIconSprite;
        float menuScale = 1.0f;
        engine::Vector3 menuPosition;
        float ingameScale = 1.0f;
        engine::CapsuleDirection2D colliderDirection = engine::CapsuleDirection2D::Vertical;
        float collderSizeX = 0.0f;
        float colliderSizeY = 0.0f;
        std::vector<engine::Vector3> weaponPos;  // local position of each weapon slot
    };

    ShipType shipType = ShipType::None;
    ShipModelData shipModelData;
    std::string shipName;      // phrase name
    int levelRequirement = 0;  // player level from which its fragments drop
    int startHP = 0;
    int baseReactor = 0;
    int baseStructure = 0;
    int baseComputation = 0;
    float speed = 0.0f;
    float agility = 0.0f;
    int weaponSlots = 0;
    int droneSlots = 0;
    int shieldSlots = 0;
    int upgradeSlots = 0;
    std::vector<int> upgradeStarWeaponBonus;
    std::vector<int> upgradeStarDroneBonus;
    std::vector<int> upgradeStarShieldBonus;
    std::vector<int> upgradeStarUpgradeBonus;
    CollectableType shipFragmentType{};
    std::vector<CollectableType> ShipPieceTypes;
    int fragmentWeight = 0;

    // The slots of the highest evolution stage: every star bonus counts.
    int GetMaxWeaponSlots() const;
    int GetMaxDroneSlots() const;
    int GetMaxShieldSlots() const;

    // Mandatory keys and the consistency check of one asset file.
    static engine::DefinitionRegistry<ShipStatsSO>::Rules Rules();
};

ENGINE_SERIALIZE(ShipStatsSO::ShipModelData, model, ModularShipPrefab, shipIconSprite, menuScale,
                 menuPosition, ingameScale, colliderDirection, collderSizeX, colliderSizeY, weaponPos)

ENGINE_SERIALIZE(ShipStatsSO, shipType, shipModelData, shipName, levelRequirement, startHP, baseReactor,
                 baseStructure, baseComputation, speed, agility, weaponSlots, droneSlots, shieldSlots,
                 upgradeSlots, upgradeStarWeaponBonus, upgradeStarDroneBonus, upgradeStarShieldBonus,
                 upgradeStarUpgradeBonus, shipFragmentType, ShipPieceTypes, fragmentWeight)
