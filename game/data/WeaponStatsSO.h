/*
 * Holds one weapon type's base stats as plain data with defaults, and lists its fields for JSON,
 * so each authored file fills one instance that the weapon manager files by weaponType.
 */
#pragma once

#include <string>
#include <string_view>

#include <engine/assets/AssetReference.h>
#include <engine/assets/DefinitionRegistry.h>
#include <engine/assets/Json.h>

#include "corvane/weapons/DamageType.h"
#include "items/ItemType.h"

// The authored base stats of one weapon type; one file per type under Folder.
class WeaponStatsSO {
public:
    // Default folder of WeaponManager::LoadWeaponStats; moving the asset files means changing it
    // here.
    static constexpr std::string_view Folder = "ScriptableObjects/WeaponStats";

    int weaponType = 0;  // the array index
    engine::AssetReference weaponPrefab;
    engine::AssetReference previewAddressable;
    float previewScaleFactor = 1.0f;
    std::string IconSprite;
    std::string weaponName;  // phrase name
    Corvane::DamageType damageType = Corvane::DamageType::Plain;
    ItemType itemType = ItemType::ProjectileGun;
    int levelRequirement = 0;
    int structureReq = 0;
    int ReactorReq = 0;
    int ComputationReq = 0;
    int baseDmg = 0;
    float baseFirerate = 0.0f;
    float baseProjectileSpeed = 0.0f;
    float projectileSpread = 0.0f;
    int basePojectileCount = 1;
    int baseProjectileDuration = 0;
    float baseCritChance = 0.0f;
    float missleTurnSpeed = 0.0f;
    int misselHealth = 0;
    int inventorySortValue = 0;
    int shopBaseCost = 0;

    static engine::DefinitionRegistry<WeaponStatsSO>::Rules Rules();
};

// Names every data field of the class. A field added above has to be added here too, or it keeps
// its default whatever the authored file says.
ENGINE_SERIALIZE(WeaponStatsSO, weaponType, weaponPrefab, previewAddressable, previewScaleFactor, IconSprite,
                 weaponName, damageType, itemType, levelRequirement, structureReq, ReactorReq, ComputationReq,
                 baseDmg, baseFirerate, baseProjectileSpeed, projectileSpread, basePojectileCount,
                 baseProjectileDuration, baseCritChance, missleTurnSpeed, misselHealth, inventorySortValue,
                 shopBaseCost)
