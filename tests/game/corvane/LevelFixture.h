/*
 * Builds a small level world for each test and takes it down again. SetUp clears the global state,
 * then creates the managers as components on named objects and keeps plain pointers to them; tests
 * add enemies with MakeEnemy and switch the game state with EnterState.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Enemy.h"
#include "corvane/agents/TrackableRegistry.h"
#include "corvane/camera/OrthographicCamera.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "foundation/EventManager.h"
#include "ship/PlayerManager.h"

// A level scene with the managers the framework calls: event hub, data with an active ship of 100 health,
// player manager with a large field and destroy region, level manager, game manager and a camera whose
// visible rectangle is (-5, -10, 10, 20).
class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Corvane::TrackableRegistry::ClearAll();
        // RandomRange is static and outlives any one enemy, so it is emptied here and in TearDown
        // to keep one test's replacement out of the next.
        Corvane::Enemy::RandomRange = {};
        hub = Make<EventManager>("EventManager");
        data = Make<DataManager>("DataManager");
        // The game data has to exist before the ship entry is filled, because its active ship type
        // is the key used below.
        data->gameData = std::make_unique<GameData>();
        ships = Make<ShipManager>("ShipManager");
        ShipIngameData& ship = ships->playerShipDict[data->gameData->ActiveShipType()];
        ship.maxHP = 100.0f;
        ship.currHP = 100.0f;
        players = Make<PlayerManager>("PlayerManager");
        // Corner and size: x runs from -5 to 5 and y from -10 to 10, the same area the camera
        // shows. The destroy region reaches 50 units out on each side.
        players->GameField = engine::Rect{-5.0f, -10.0f, 10.0f, 20.0f};
        players->DestroyRegionRect = engine::Rect{-50.0f, -50.0f, 100.0f, 100.0f};
        level = Make<LevelManager>("LevelManager");
        game = Make<GameManager>("GameManager");
        camera = Make<Corvane::OrthographicCamera>("Camera");
        camera->CameraFieldOption = Corvane::CameraFieldType::None;
        camera->SetCameraRect(engine::Rect{-5.0f, -10.0f, 10.0f, 20.0f});
    }
    void TearDown() override {
        Corvane::Enemy::RandomRange = {};
        engine::Runtime::Reset();
        // Cleared after the reset, so entries left over once the objects are gone do not reach the
        // next test.
        Corvane::TrackableRegistry::ClearAll();
    }

    template <class T>
    static T* Make(const std::string& name) {
        // The runtime keeps the object; the returned pointer is only borrowed and must not be used
        // after Runtime::Reset().
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // An enabled enemy at the point, with the given health.
    static Corvane::Enemy* MakeEnemy(engine::Vector3 at, float health = 5.0f) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->transform().SetPosition(at);
        auto* enemy = go->AddComponent<Corvane::Enemy>();
        enemy->Health = health;
        // Current and maximum health are set to the same value, so the enemy starts undamaged.
        enemy->SetMaxHealth(health);
        return enemy;
    }

    template <class S>
    void EnterState() {
        // Ownership of the new state passes to the game's state machine; S needs a default
        // constructor.
        game->Gamestate().ChangeState(std::make_unique<S>());
    }

    // Relies on the entry SetUp stored for the active ship type, as the pointer is dereferenced
    // unchecked.
    ShipIngameData& ActiveShip() { return *ships->GetCurrenActiveShip(); }

    EventManager* hub = nullptr;
    DataManager* data = nullptr;
    ShipManager* ships = nullptr;
    PlayerManager* players = nullptr;
    LevelManager* level = nullptr;
    GameManager* game = nullptr;
    Corvane::OrthographicCamera* camera = nullptr;
};
