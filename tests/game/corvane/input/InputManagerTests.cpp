/*
 * Steers a ship through scripted pointer, touch and key input and checks what InputManager
 * reports. Each frame the manager turns the pointer position into world units, adds the touch
 * offset, subtracts the player's position and keeps the result as the direction to move. The
 * fixture builds the scene this needs: a camera with known scale, the managers that supply events,
 * user data and the player, and the player itself. Input scripted in a test shows up in GetInput
 * after the next frame, so a Runtime::RunFrames call belongs between the two.
 */
#include "corvane/input/InputManager.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>

#include "corvane/agents/Agent.h"
#include "data/DataManager.h"
#include "foundation/EventManager.h"
#include "ship/PlayerManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;
using engine::ScriptedInput;
using engine::Vector2;

namespace {

class ShipAgent : public Agent {};

// A 100 x 200 pixel screen showing 5 x 10 world units around the origin: 20 pixels a unit.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before and after each test, so that no object or manager carries over into the
        // next one.
        Runtime::Reset();
        engine::Screen::SetVirtualSize(100, 200);
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        // The orthographic size is half the visible height: 10 units over 200 pixels make 20
        // pixels a unit, and 100 pixels of width make 5 units.
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;

        GameObject* managers = GameObject::Create("Managers");
        hub = managers->AddComponent<EventManager>();
        data = managers->AddComponent<DataManager>();
        players = managers->AddComponent<PlayerManager>();
        data->gameData = std::make_unique<GameData>();
        // No InputManager has been added to the scene, so this call creates it. The event and data
        // managers exist by then.
        input = InputManager::Instance();

        GameObject* ship = GameObject::Create("Player");
        player = ship->AddComponent<ShipAgent>();
        players->PlayerObject = ship;
        players->PlayerComponent = player;
    }
    void TearDown() override { Runtime::Reset(); }

    // World (0, 0) is the middle pixel, (50, 100). For example, (0.5, -1) lands on (60, 80). This
    // holds while the camera stays over the origin.
    static Vector2 ScreenOf(Vector2 world) { return {50 + world.x * 20, 100 + world.y * 20}; }
    Vector2 DirectionWithPointerAt(Vector2 world) {
        ScriptedInput::MovePointer(ScreenOf(world));
        Runtime::RunFrames(1);
        return input->GetInput().Direction;
    }

    EventManager* hub = nullptr;
    DataManager* data = nullptr;
    PlayerManager* players = nullptr;
    InputManager* input = nullptr;
    Agent* player = nullptr;
};

// The player stands at (0.5, -1). A pointer at (0.55, 2) is 0.05 away in x, which is dropped, and
// 3 away in y, which is kept in full.
TEST_F(InputManagerTest, DirectionIsTheWorldOffsetToThePointerWithADeadZonePerAxis) {
    player->transform().SetPosition({0.5f, -1, 0});
    struct Case {
        Vector2 pointer;
        Vector2 expected;
    };
    const Case cases[] = {
        {{0.5f, -1}, {0, 0}},    {{0.55f, -1.05f}, {0, 0}},  // within 0.1 on both axes
        {{0.55f, 2}, {0, 3}},                                // each axis has its own dead zone
        {{2.0f, -1}, {1.5f, 0}}, {{-1.5f, 3}, {-2, 4}},      // not clamped or normalised
    };
    for (const Case& c : cases) {
        const Vector2 d = DirectionWithPointerAt(c.pointer);
        EXPECT_NEAR(d.x, c.expected.x, 1e-4f) << c.pointer.ToString();
        EXPECT_NEAR(d.y, c.expected.y, 1e-4f) << c.pointer.ToString();
    }
}

TEST_F(InputManagerTest, ThePlayersOffsetArrivesWithTheUserData) {
    data->gameData->SetPlayerInputOffset(2);
    EXPECT_EQ(input->TouchOffset, Vector2::zero);
    // No frame has run since the setup, so the manager was already listening from its creation.
    // Until this event the offset in the user data has no effect.
    hub->OnUserDataLoaded();
    EXPECT_EQ(input->TouchOffset, (Vector2{0, 2}));
    // A finger two units below the ship holds it still.
    const Vector2 d = DirectionWithPointerAt({0, -2});
    EXPECT_EQ(d, Vector2::zero);
    // The offset is added to the pointer: 1 + 2 - 0 = 3.
    EXPECT_NEAR(DirectionWithPointerAt({0, 1}).y, 3.0f, 1e-4f);
}

TEST_F(InputManagerTest, APointerOutsideTheWindowSteersToItsEdge) {
    ScriptedInput::MovePointer({-500, 100});
    Runtime::RunFrames(1);
    // Pixel -500 is held at the left edge, pixel 0, which is (0 - 50) / 20 = -2.5 units.
    // LastTouchPos keeps the raw position.
    EXPECT_NEAR(input->GetInput().Direction.x, -2.5f, 1e-4f);
    EXPECT_EQ(input->LastTouchPos, (Vector2{-500, 100}));
}

TEST_F(InputManagerTest, TouchesSteerWhenSimulatedAndNoTouchStopsTheShip) {
    input->SimulatedTouchForRemote = true;
    ScriptedInput::MovePointer(ScreenOf({2, 2}));  // the mouse is not read
    Runtime::RunFrames(1);
    EXPECT_EQ(input->GetInput().Direction, Vector2::zero);
    // A finger id other than 0 shows that the id is not taken for a position in the list of
    // touches.
    ScriptedInput::PlaceFinger(3, ScreenOf({1, -2}));
    Runtime::RunFrames(1);
    EXPECT_NEAR(input->GetInput().Direction.x, 1.0f, 1e-4f);
    EXPECT_NEAR(input->GetInput().Direction.y, -2.0f, 1e-4f);
    ScriptedInput::LiftFinger(3);
    Runtime::RunFrames(2);
    // Lifting the finger clears the direction instead of leaving the last one in force, or the
    // ship would drift on.
    EXPECT_EQ(input->GetInput().Direction, Vector2::zero);
}

TEST_F(InputManagerTest, WithoutAPlayerTheLastInputStays) {
    DirectionWithPointerAt({2, 0});
    // Just the manager's reference is dropped. The direction of 2 from the frame before must
    // survive the pointer's move to the other side.
    players->PlayerObject.reset();
    const Vector2 d = DirectionWithPointerAt({-2, 0});
    EXPECT_NEAR(d.x, 2.0f, 1e-4f);
}

TEST_F(InputManagerTest, AutoFireAndThePauseAxisFollowOnTheNextFrame) {
    InputManager::SetAutoFire(true);
    EXPECT_TRUE(InputManager::AutoFire());
    // The setting itself changes at once, but the input record is filled once a frame.
    EXPECT_FALSE(input->GetInput().Fire);
    Runtime::RunFrames(1);
    EXPECT_TRUE(input->GetInput().Fire);
    EXPECT_FALSE(input->GetInput().Pause);
    ScriptedInput::PressKey(engine::KeyCode::Escape);
    Runtime::RunFrames(1);
    EXPECT_TRUE(input->GetInput().Pause);
    EXPECT_FALSE(input->GetInput().Submit);
}

TEST_F(InputManagerTest, OneInputManagerForTheWholeRun) {
    GameObject* other = GameObject::Create("Second");
    other->AddComponent<InputManager>();
    Runtime::RunFrames(1);
    EXPECT_EQ(InputManager::Instance(), input);
    // The extra component is removed while its object stays, so whatever else sits on that object
    // is kept.
    EXPECT_EQ(other->GetComponent<InputManager>(), nullptr);
}

TEST_F(InputManagerTest, FindsOrCreatesAnEventSystemAndClearsTheSelection) {
    Runtime::RunFrames(1);
    ASSERT_TRUE(input->eventSystem);
    // With no event system in the scene, the manager puts one on its own object.
    EXPECT_EQ(input->eventSystem->gameObject().GetComponent<InputManager>(), input);  // none in the scene
    GameObject* button = GameObject::Create("Button");
    InputManager::SetSelectedUI(button);
    EXPECT_EQ(input->eventSystem->currentSelectedGameObject(), button);
    InputManager::SetSelectedUI(nullptr);
    EXPECT_EQ(input->eventSystem->currentSelectedGameObject(), nullptr);
}

TEST_F(InputManagerTest, UsesTheSceneEventSystemWhenThereIsOne) {
    // The setup has already created a manager, so the scene is cleared and the event system added
    // before a new manager looks for one. The fixture's pointers belong to the old scene and are
    // not used from here on.
    Runtime::Reset();
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    InputManager* fresh = InputManager::Instance();
    Runtime::RunFrames(1);
    EXPECT_EQ(fresh->eventSystem.get(), events);
}

}  // namespace
