#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/assets/Json.h>
#include <engine/assets/Schema.h>
#include <engine/core/Vector3.h>

#include "corvane/weapons/WeaponStageData.h"

namespace starwake {

// The authored looks of the equipment templates that the weapon, shield and drone stats assets name
// (their weaponPrefab, ShieldPrefab, dronePrefab): bullet and missile artwork and the numbers of a shot
// that the items do not carry (size, lifetime, hit radius). The item's stats fill in the rest in the level.

struct GunTemplateData {
    std::string name;  // the prefab name a stats asset refers to
    std::string bulletSprite;
    Corvane::PathWeaponStageData stage;
};
ENGINE_SERIALIZE(GunTemplateData, name, bulletSprite, stage)
ENGINE_SCHEMA(GunTemplateData, .mandatory = {"name", "bulletSprite", "stage"})

struct LauncherTemplateData {
    std::string name;
    std::string missileSprite;
    Corvane::MissileWeaponStageData stage;
};
ENGINE_SERIALIZE(LauncherTemplateData, name, missileSprite, stage)
ENGINE_SCHEMA(LauncherTemplateData, .mandatory = {"name", "missileSprite", "stage"})

struct ShieldTemplateData {
    std::string name;
    std::string sprite;
    float colliderRadius = 1.0f;
};
ENGINE_SERIALIZE(ShieldTemplateData, name, sprite, colliderRadius)
ENGINE_SCHEMA(ShieldTemplateData, .mandatory = {"name", "colliderRadius"},
              .ranges = {{"colliderRadius", 0.01}})

struct DroneTemplateData {
    std::string name;
    std::string sprite;
    float drawScale = 1.0f;
};
ENGINE_SERIALIZE(DroneTemplateData, name, sprite, drawScale)
ENGINE_SCHEMA(DroneTemplateData, .mandatory = {"name", "sprite"}, .ranges = {{"drawScale", 0.01}})

struct EquipmentTemplateData {
    static constexpr std::string_view Path = "Items/EquipmentTemplates";

    std::vector<GunTemplateData> guns;  // ship guns and drone guns
    std::vector<LauncherTemplateData> launchers;
    std::vector<ShieldTemplateData> shields;
    std::vector<DroneTemplateData> drones;
    // The default place of a drone on each drone slot, beside its ship.
    std::vector<engine::Vector3> DronePositions;
};
ENGINE_SERIALIZE(EquipmentTemplateData, guns, launchers, shields, drones, DronePositions)
// Two templates of one name would leave the first unreachable.
engine::JsonResult CheckUniqueTemplateNames(const EquipmentTemplateData& data);
ENGINE_SCHEMA(EquipmentTemplateData,
              .mandatory = {"guns", "launchers", "shields", "drones", "DronePositions"},
              .checks = {CheckUniqueTemplateNames})

// Reads the templates (empty, after logging the file, when it is missing or bad) and registers one prefab
// per entry.
EquipmentTemplateData RegisterEquipmentPrefabs();

}  // namespace starwake
