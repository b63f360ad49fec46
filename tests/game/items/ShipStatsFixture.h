#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include "data/DataManager.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "items/CalculationManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeCalculator.h"
#include "items/SkilltreeManager.h"
#include "screens/SkillNode.h"
#include "screens/SkillTreeScreen.h"

// The managers of a ship recalculation: event hub, game data, a progression with a known experience curve
// (0, 150, 225, 337, ...) and health factors of 1, a fleet of two ships of known stats assets, the stat
// calculation with its skill tree calculator, the skill tree manager with an empty screen, and the
// scheduler that answers the recalculation events.
class ShipStatsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        hub = managers->AddComponent<EventManager>();
        data = managers->AddComponent<DataManager>();
        data->gameData = std::make_unique<GameData>();
        progressions = managers->AddComponent<ProgressionsManager>();
        progressions->MaxShipLevel = 10;
        progressions->lvl1ShipRequirement = 100;
        for (float* rate : {&progressions->ShipIncreaseUntil5, &progressions->ShipIncreaseUntil10})
            *rate = 0.5f;
        progressions->BuildTables();
        ships = managers->AddComponent<ShipManager>();
        ships->PlayerShipStats = {Asset(ShipType::Ship0), Asset(ShipType::Ship1)};
        ships->InitShipStats();
        stats = managers->AddComponent<ShipStatsCalculationManager>();
        stats->ResistanceCap = 60;
        stats->skilltreeCalculator = managers->AddComponent<SkilltreeCalculator>();
        engine::GameObject* screenObject = engine::GameObject::Create("Skill Tree Screen");
        screen = screenObject->AddComponent<SkillTreeScreen>();
        screen->NodesParent = engine::GameObject::Create("Nodes", &screenObject->transform());
        skills = managers->AddComponent<SkilltreeManager>();
        skills->skillTreeScreen = screen;
        managers->AddComponent<CalculationManager>()->shipStatsCalc = stats;
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // 100 health, capacities 10/20/30, speed 5.5, agility 4, slots 2/1/1/0 with one extra of each kind
    // per evolution stage, a level requirement of 10.
    static ShipStatsSO Asset(ShipType type) {
        ShipStatsSO asset;
        asset.shipType = type;
        asset.shipName = "shipName" + std::to_string(static_cast<int>(type));
        asset.levelRequirement = 10;
        asset.startHP = 100;
        asset.baseReactor = 10;
        asset.baseStructure = 20;
        asset.baseComputation = 30;
        asset.speed = 5.5f;
        asset.agility = 4.0f;
        asset.weaponSlots = 2;
        asset.droneSlots = 1;
        asset.shieldSlots = 1;
        asset.upgradeSlots = 0;
        asset.upgradeStarWeaponBonus = {1, 1, 1, 1};
        asset.upgradeStarDroneBonus = {1, 0, 1, 0};
        asset.upgradeStarShieldBonus = {0, 1, 0, 1};
        asset.upgradeStarUpgradeBonus = {1, 2, 3, 4};
        return asset;
    }

    // A node of the screen with the bonuses; call before the screen collects its nodes.
    SkillNode* AddNode(std::vector<SkilltreeMod> mods) {
        engine::GameObject* go = engine::GameObject::Create("Node", &screen->NodesParent->transform());
        auto* node = go->AddComponent<SkillNode>();
        node->modArray = std::move(mods);
        return node;
    }

    // The saved allocation of a ship type: those node indices allocated.
    void Allocate(ShipType type, std::vector<int> nodes) {
        std::vector<UDictionaryIntBool>& saved = data->gameData->UnlockedShipSkills();
        saved.resize(SkilltreeManager::DictCount);
        for (int node : nodes) saved[static_cast<size_t>(type)].Add(node, true);
    }

    ShipIngameData& Ship(ShipType type) { return *ships->playerShipDict.TryGetValue(type); }

    EventManager* hub = nullptr;
    DataManager* data = nullptr;
    ProgressionsManager* progressions = nullptr;
    ShipManager* ships = nullptr;
    ShipStatsCalculationManager* stats = nullptr;
    SkillTreeScreen* screen = nullptr;
    SkilltreeManager* skills = nullptr;
};
