/*
 * Holds the authored, read-mostly numbers of a drone type as plain data, with asset references and
 * phrase names beside them. A record is filled from its file through the serialize list at the
 * bottom and is looked up through a definition registry that takes its setup from Rules. The class
 * computes nothing itself; its one piece of logic tells the gunless drone types from the others by
 * number.
 */
#pragma once

#include <string>
#include <string_view>

#include <engine/assets/AssetReference.h>
#include <engine/assets/DefinitionRegistry.h>
#include <engine/assets/Json.h>
#include <engine/core/Vector3.h>

#include "corvane/weapons/DamageType.h"
#include "items/ItemType.h"

// The authored base stats of one drone type; one file per type under Folder. Drone types 15 and 16 are
// the target-tracking utility drones: no gun, their reach is the engagement distance.
class DroneStatsSO {
public:
    static constexpr std::string_view Folder = "ScriptableObjects/DroneStats";
    static constexpr int FirstUtilityDroneType = 15;
    static constexpr int SecondUtilityDroneType = 16;

    int droneType = 0;  // the array index
    engine::AssetReference dronePrefab;
    engine::AssetReference weaponPrefab;  // empty for the utility drones
    engine::AssetReference previewAddressable;
    float previewScaleFactor = 1.0f;
    std::string iconSprite;
    std::string droneName;    // phrase name
    std::string utilityDesc;  // phrase name
    ::ItemType ItemType = ::ItemType::AttackDrone;
    Corvane::DamageType damageType = Corvane::DamageType::Plain;
    int baseDamage = 0;
    float baseFirerate = 0.0f;
    int baseSpeed = 0;
    float baseProjectileSpeed = 0.0f;
    int baseProjectileDuration = 0;
    float baseCritChance = 0.0f;
    float baseProjectileSpread = 0.0f;
    int levelRequirement = 0;
    int structureReq = 0;
    int ReactorReq = 0;
    int ComputationReq = 0;
    int missleTurnSpeed = 0;
    int missleHealth = 0;
    int inventorySortValue = 0;
    int shopBaseCost = 0;
    engine::Vector3 weaponOffset;
    int engangementDistance = 0;

    // Takes a bare number, so callers can ask before they have a record. Any other value, negative
    // ones included, answers false.
    static bool IsUtilityDroneType(int type) {
        return type == FirstUtilityDroneType || type == SecondUtilityDroneType;
    }

    static engine::DefinitionRegistry<DroneStatsSO>::Rules Rules();
};

// These member names are also the field names in the authored files. Odd spellings such as
// missleHealth and engangementDistance therefore have to stay, or the files must change together
// with them.
ENGINE_SERIALIZE(DroneStatsSO, droneType, dronePrefab, weaponPrefab, previewAddressable, previewScaleFactor,
                 iconSprite, droneName, utilityDesc, ItemType, damageType, baseDamage, baseFirerate,
                 baseSpeed, baseProjectileSpeed, baseProjectileDuration, baseCritChance, baseProjectileSpread,
                 levelRequirement, structureReq, ReactorReq, ComputationReq, missleTurnSpeed, missleHealth,
                 inventorySortValue, shopBaseCost, weaponOffset, engangementDistance)
