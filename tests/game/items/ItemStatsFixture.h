/*
 * Builds a scene of item managers on one game object, on top of the ship managers that the base
 * fixture sets up. Mod pools and balance numbers are assigned directly, while weapon and shield
 * base stats travel through JSON files in a scratch directory, so those managers go through their
 * ordinary loading. The data root points at that directory only while the two managers are added.
 * Tests then build records with Make, hook up their decorators with Attach and reach the managers
 * through the protected pointers.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include <engine/assets/DataPaths.h>

#include "data/BalanceValueManager.h"
#include "data/DroneIngameData.h"
#include "data/ShieldIngameData.h"
#include "data/WeaponIngameData.h"
#include "data/WeaponManager.h"
#include "game/items/ShipStatsFixture.h"
#include "items/ItemCreatorManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ModpoolManager.h"
#include "ship/DroneManager.h"
#include "ship/ShieldManager.h"

// The ship stat managers plus the item ones: the item stat calculation, mod pools of known mods, a
// balance with a crit multiplier of 50 and rarity cost multipliers 1, 1.5, 2, 3, weapon type 0 (a
// projectile gun) and 1 (a missile launcher) and shield type 0 of known numbers, and the shipped drones.
class ItemStatsFixture : public ShipStatsFixture {
protected:
    // The base setup must come first, because the item managers are added to the scene it
    // prepares.
    void SetUp() override {
        ShipStatsFixture::SetUp();
        engine::GameObject* items = engine::GameObject::Create("Item Managers");
        itemStats = items->AddComponent<ItemStatsCalculationManager>();
        // Fetched through the singleton accessor and not added to the object, unlike the managers
        // around it.
        scheduler = CalculationManager::Instance();
        balance = items->AddComponent<BalanceValueManager>();
        balance->baseCritDamageMulti = 50.0f;
        balance->RarityCostMultiplyers = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
        pools = items->AddComponent<ModpoolManager>();
        pools->prefixModGroups = {Group(ModGroupType::IncreasedLocalDamageMod, {10, 11}),
                                  Group(ModGroupType::LocalFireRateMod, {18, 19}),
                                  Group(ModGroupType::LocalProjectileSpreadMod, {89}),
                                  Group(ModGroupType::InertMod, {148}),
                                  Group(ModGroupType::LocalDamageMod, {60})};
        // Id 60 stands in a prefix group and in this suffix group, so an id alone does not tell
        // which pool a mod came from.
        pools->suffixModGroups = {Group(ModGroupType::ReactorMod, {28}),
                                  Group(ModGroupType::AttributeRequirementMod, {56}),
                                  Group(ModGroupType::PlasmaResiMod, {60})};
        // Runs after both lists are assigned, since it works on the groups that are in the pools
        // at the time of the call.
        pools->calcWeightsSetModGroup();
        drones = items->AddComponent<DroneManager>();  // the shipped drones

        // The running test's name is part of the path. gtest has a current test only while one
        // runs, so this belongs in SetUp and not in a static initializer.
        scratch_ = std::filesystem::temp_directory_path() /
                   ("starwake-items-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left behind; remove_all accepts a path that does not
        // exist.
        std::filesystem::remove_all(scratch_);
        Write("ScriptableObjects/WeaponStats/Gun.json",
              R"({"weaponType": 0, "weaponName": "weaponName0", "damageType": 4, "itemType": 0, "baseDmg": 10,
                  "baseFirerate": 2.0, "baseProjectileSpeed": 10.0, "projectileSpread": 1.0, "baseCritChance": 5.0,
                  "ReactorReq": 7, "structureReq": 4, "ComputationReq": 3, "shopBaseCost": 100,
                  "baseProjectileDuration": 2})");
        Write("ScriptableObjects/WeaponStats/Launcher.json",
              R"({"weaponType": 1, "weaponName": "weaponName3", "damageType": 6, "itemType": 1, "baseDmg": 20,
                  "baseFirerate": 1.0, "baseProjectileSpeed": 6.0, "missleTurnSpeed": 100.0, "misselHealth": 5,
                  "shopBaseCost": 200})");
        Write("ScriptableObjects/ShieldStats/Shield.json",
              R"({"ShieldType": 0, "ShieldName": "shieldName0", "BlockdamageType": 5, "BlockChance": 20,
                  "BaseShieldHP": 50, "BaseHPRegen": 3, "RegenDelay": 2.0, "Radius": 1.5, "BaseAngleSize": 90,
                  "ReactorReq": 3, "StructureReq": 2, "ComputationReq": 1, "shopBaseCost": 150})");
        // The switch has to follow the writes and precede the two managers, which read their base
        // stats as they are added. The drone manager was added earlier and so does not look in the
        // scratch directory.
        engine::DataPaths::SetDataRoot(scratch_);
        weapons = items->AddComponent<WeaponManager>();
        shields = items->AddComponent<ShieldManager>();
        // The redirect ends at once, so that later loads within a test do not look in the scratch
        // directory.
        engine::DataPaths::SetDataRoot({});
    }
    void TearDown() override {
        std::filesystem::remove_all(scratch_);
        ShipStatsFixture::TearDown();
    }

    // A group of mods of the ids, bounds 1 to 100, weight 100.
    static ModGroup Group(ModGroupType group, std::initializer_list<int> ids) {
        ModGroup g;
        g.modGroup = group;
        g.modDescription = "modGroupDesc" + std::to_string(static_cast<int>(group));
        for (int id : ids) {
            // The name is derived from the id: {10, 11} gives "Mod10" and "Mod11", both rolling
            // between 1 and 100.
            ItemMod mod;
            mod.modType = static_cast<ItemModType>(id);
            mod.modName = "Mod" + std::to_string(id);
            mod.stat1Min = 1;
            mod.stat1Max = 100;
            g.itemMods.push_back(mod);
        }
        return g;
    }

    // A new record of the kind with its composite, base type and item type.
    template <class Record>
    static Record Make(int baseType, ItemType itemType) {
        Record record(std::make_unique<ItemComposite>());
        // Records made here share this UID, so a test that keeps two of them in one UID-keyed
        // container has to change one first.
        record.itemUID = "0123456789abcdef0123456789abcdef";
        record.itemType = itemType;
        // The fields exist under different names on different record types. A discarded if
        // constexpr branch in a template is not instantiated, so each Record compiles with its own
        // field alone.
        if constexpr (std::is_same_v<Record, WeaponIngameData>) record.baseWeaponType = baseType;
        if constexpr (std::is_same_v<Record, DroneIngameData>) record.baseDroneType = baseType;
        if constexpr (std::is_same_v<Record, ShieldIngameData>) record.baseShieldType = baseType;
        return record;
    }

    // Dereferences compositeRef, so the record must still hold its composite, as one fresh from
    // Make does.
    static void Attach(SharedCompositeData& record) {
        ItemCreatorManager::AttatchDecoratorModsToItem(*record.compositeRef);
    }

    // Non-owning pointers, filled by SetUp; the components belong to their game objects.
    ItemStatsCalculationManager* itemStats = nullptr;
    CalculationManager* scheduler = nullptr;
    BalanceValueManager* balance = nullptr;
    ModpoolManager* pools = nullptr;
    WeaponManager* weapons = nullptr;
    ShieldManager* shields = nullptr;
    DroneManager* drones = nullptr;

private:
    // Parsing the literal first makes a typo in it throw here instead of surfacing later as a load
    // failure. The stream is a temporary, so the file is flushed and closed when the statement
    // ends, before a manager reads it.
    void Write(const std::string& path, const char* text) {
        const std::filesystem::path file = scratch_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << nlohmann::ordered_json::parse(text).dump(4);
    }
    std::filesystem::path scratch_;
};
