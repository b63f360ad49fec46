/*
 * Builds a fresh interface scene for each test and hands out pointers into it. SetUp clears the
 * global state, adds the managers, the event system and the camera, builds the interface on top of
 * them and runs one frame before the test body starts. The scene owns the objects behind the
 * pointers, so they hold until TearDown resets the runtime. A test that opens menus goes through
 * ui or popups and finds the layers with Layer.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/render/SortingLayer.h>
#include <engine/ui/EventSystem.h>

#include "app/MainSceneUI.h"
#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "data/ProgressionsManager.h"
#include "foundation/EventManager.h"
#include "ship/PlayerManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace uishell {

constexpr double kFrame = 1.0 / 60.0;

// The level scene's interface on a 720 x 1280 screen (or the size a derived fixture sets before SetUp),
// with the managers it reads and no level.
class UIShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
        // Set before the interface is built, so that it is laid out for this size from its first
        // frame.
        engine::Screen::SetVirtualSize(screenWidth, screenHeight);
        engine::SortingLayer::Reset();
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        engine::GameObject* managers = engine::GameObject::CreateIn(scene, "Managers");
        managers->AddComponent<EventManager>();
        data = managers->AddComponent<DataManager>();
        data->gameData = std::make_unique<GameData>();
        // Menus refuse to close while the start screen is up, so it is off unless a test turns it
        // on.
        data->startScreenActive = false;
        collectables = managers->AddComponent<CollectableManager>();
        managers->AddComponent<ProgressionsManager>();
        players = managers->AddComponent<PlayerManager>();
        engine::GameObject::CreateIn(scene, "EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* cameraObject = engine::GameObject::CreateIn(scene, "Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform().SetPosition({0, 0, -10});
        starwake::BuildMainSceneUI(scene, *camera);
        // The managers of the interface exist only once BuildMainSceneUI has run.
        ui = UIManager::Instance();
        popups = PopupManager::Instance();
        engine::Runtime::RunFrames(1, kFrame);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Prefabs::Clear();
        engine::Screen::Reset();
    }

    // Follows the group without a null check: call it after SetUp and with a layer that has a
    // canvas group.
    engine::Transform& Layer(UILayers layer) const { return ui->LayerGroup(layer)->transform(); }

    int screenWidth = 720;
    int screenHeight = 1280;
    DataManager* data = nullptr;
    CollectableManager* collectables = nullptr;
    PlayerManager* players = nullptr;
    engine::Camera* camera = nullptr;
    UIManager* ui = nullptr;
    PopupManager* popups = nullptr;
};

}  // namespace uishell
