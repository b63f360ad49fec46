#pragma once

#include <string>
#include <utility>

#include <engine/assets/DataPaths.h>
#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>

#include "app/EquipmentPrefabs.h"
#include "corvane/agents/Player.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "data/WeaponManager.h"
#include "game/items/ItemStatsFixture.h"
#include "ship/DroneManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"

// A path gun that counts how often the stat transfer applies a stage to it.
class CountingGun : public Corvane::PlayerPathWeapon {
public:
    int stagesSet = 0;
    void SetToStage(Corvane::WeaponStageData* stage) override {
        ++stagesSet;
        PlayerPathWeapon::SetToStage(stage);
    }
};

// The item managers over the shipped weapon, shield and drone assets and equipment templates, a ship 0 of
// the ship fixture with two weapon positions, and a player ship object with its "Weapons" and
// "ShieldParent" children and its agent, created through the player manager.
class EquipmentFixture : public ItemStatsFixture {
protected:
    void SetUp() override {
        ItemStatsFixture::SetUp();
        scheduler->itemStatsCalc = itemStats;
        weapons->LoadWeaponStats();
        shields->LoadShieldStats();
        templates = starwake::RegisterEquipmentPrefabs();
        drones->DronePositions = templates.DronePositions;
        drones->PlayerDronesParent = engine::GameObject::Create("Player Drones");
        drones->WingmanDronesParent = engine::GameObject::Create("Wingman Drones");
        ships->PlayerShipStats[0].shipModelData.weaponPos = {{-0.5f, 0.2f, 0.0f}, {0.5f, 0.2f, 0.0f}};
        players = engine::GameObject::Create("Players")->AddComponent<PlayerManager>();
        ship = engine::GameObject::Create("Player Ship");
        player = ship->AddComponent<Corvane::Player>();
        player->WeaponParent = engine::GameObject::Create("Weapons", &ship->transform());
        engine::GameObject::Create("ShieldParent", &ship->transform());
        players->CreatePlayer(*ship);
    }

    // A fresh, owned record of the base type added to its inventory; its UID.
    std::string AddWeapon(int type) {
        std::optional<WeaponIngameData> w = weapons->CreateWeaponIngameDatafromPrefabIndex(type);
        const std::string uid = w->itemUID;
        weapons->AddWeaponToPlayerWeaponList(std::move(*w));
        return uid;
    }
    std::string AddShield(int type) {
        std::optional<ShieldIngameData> s = shields->CreateShieldIngameDatafromPrefabIndex(type);
        const std::string uid = s->itemUID;
        shields->AddShieldToPlayerShieldList(std::move(*s));
        return uid;
    }
    std::string AddDrone(int type) {
        std::optional<DroneIngameData> d = drones->CreateDroneIngameDatafromPrefabIndex(type);
        const std::string uid = d->itemUID;
        drones->AddDroneToPlayerDroneList(std::move(*d));
        return uid;
    }
    engine::Transform* Child(const char* name) { return ship->transform().Find(name); }

    starwake::EquipmentTemplateData templates;
    PlayerManager* players = nullptr;
    engine::GameObject* ship = nullptr;
    Corvane::Player* player = nullptr;
};
