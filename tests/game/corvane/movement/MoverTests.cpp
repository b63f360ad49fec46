/*
 * Checks the frame step of Mover and then the conditions under which PlayerMover lets the ship
 * move. A mover multiplies its direction by speed and frame time, and either moves the transform
 * or passes the velocity to its rigidbody; state changes go out as events. The player tests set an
 * input offset, run frames of 0.25 s and read the position. Start screen, block, open menu and a
 * touch begun on the UI hold the ship, while the autopilot flies in spite of block and menu.
 */
#include "corvane/movement/Mover.h"
#include "corvane/movement/PlayerMover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>

#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UITestInput.h>

#include "corvane/input/InputManager.h"
#include "data/DataManager.h"
#include "ship/AutopilotManager.h"
#include "ship/PlayerManager.h"
#include "ui/UIManager.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

namespace {

// Replaces the direction source with a plain field, so tests steer the base class without input or
// targets.
class FixedMover : public Mover {
public:
    Vector2 direction;
    Vector2 GetMoveDirection() override { return direction; }
};

struct StateLog {
    std::vector<MovingState> states;
    void Changed(const GameEventArgs* e) { states.push_back(dynamic_cast<const MoveStateArgs*>(e)->State); }
};

class MoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        engine::Physics2D::SetGravity({0, 0});
    }
    void TearDown() override { Runtime::Reset(); }

    // The listener is added before the first frame, so the first state change is logged too. It
    // holds the address of log, a fixture member that outlives the mover: TearDown resets the
    // runtime before the fixture goes.
    FixedMover* Make(Vector2 direction, float speed) {
        auto* m = GameObject::Create("Mover")->AddComponent<FixedMover>();
        m->direction = direction;
        m->SetSpeed(speed);
        m->SubscribeOnMovingChange({&log, &StateLog::Changed});
        return m;
    }
    StateLog log;
};

TEST_F(MoverTest, MovesByDirectionTimesSpeedTimesFrameTime) {
    FixedMover* m = Make({1, 2}, 3);
    // Four frames of 0.25 s make 1 s, so (1, 2) x 3 ends at (3, 6); the direction is not
    // normalised. The delta values cover the last frame alone: 0.75 across and 1.5 up.
    Runtime::RunFrames(4, 0.25);
    const Vector3 p = m->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    EXPECT_FLOAT_EQ(p.y, 6.0f);
    EXPECT_FLOAT_EQ(m->GetVelocity().y, 6.0f);
    EXPECT_FLOAT_EQ(m->DeltaDistanceY(), 1.5f);
    EXPECT_NEAR(m->DeltaDistance(), std::sqrt(0.75f * 0.75f + 1.5f * 1.5f), 1e-5f);
    // (1, 2) points about 63 degrees up from the right: past 45, so Up of four directions, yet
    // nearer to 45 than to 90, so UpRight of eight.
    EXPECT_EQ(m->BasicDirection(), FourWayDirection::Up);
    EXPECT_EQ(m->AdvanceDirection(), EightWayDirection::UpRight);
    EXPECT_EQ(m->SideToSideDirection(), HorizontalDirection::Right);
    EXPECT_TRUE(log.states.empty());  // moving from the start raises nothing
}

TEST_F(MoverTest, AStillMoverReportsStoppedOnceAndStaysPut) {
    FixedMover* m = Make({0, 0}, 3);
    m->transform().SetPosition({1, 1, 4});
    Runtime::RunFrames(3);
    EXPECT_EQ(m->MoveState(), MovingState::Stopped);
    // Three still frames give one entry, because the event marks a change of state and not a
    // frame.
    EXPECT_EQ(log.states, (std::vector<MovingState>{MovingState::Stopped}));
    EXPECT_EQ(m->transform().position(), (Vector3{1, 1, 4}));
    m->direction = {1, 0};
    Runtime::RunFrames(1);
    EXPECT_EQ(log.states, (std::vector<MovingState>{MovingState::Stopped, MovingState::Moving}));
}

TEST_F(MoverTest, ZeroSpeedHasNoDirectionsEvenWithADirection) {
    FixedMover* m = Make({1, 1}, 0);
    Runtime::RunFrames(1);
    // The reported directions follow the actual velocity, (1, 1) x 0, and not the requested
    // direction.
    EXPECT_EQ(m->MoveState(), MovingState::Stopped);
    EXPECT_EQ(m->BasicDirection(), FourWayDirection::None);
    EXPECT_EQ(m->AdvanceDirection(), EightWayDirection::None);
    EXPECT_EQ(m->SideToSideDirection(), HorizontalDirection::None);
    EXPECT_EQ(m->UpAndDownDirection(), VerticalDirection::None);
    EXPECT_EQ(m->transform().position(), Vector3::zero);
}

// A mover with a body hands it the velocity every frame and never moves the transform itself.
class BodyMover : public FixedMover {
public:
    void Start() override { rigidbody = GetComponent<engine::Rigidbody2D>(); }
};

TEST_F(MoverTest, ABodyGetsTheVelocityEveryFrameZeroIncluded) {
    GameObject* go = GameObject::Create("Ship");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* m = go->AddComponent<BodyMover>();
    m->SetSpeed(2);
    m->direction = {1, 0};
    Runtime::RunFrames(1);
    EXPECT_FLOAT_EQ(body->velocity().x, 2.0f);
    // If a zero were skipped, the body would keep flying at 2 units per second after the mover had
    // stopped.
    m->direction = {0, 0};
    Runtime::RunFrames(1);
    EXPECT_EQ(body->velocity(), Vector2::zero);
    EXPECT_EQ(m->MoveState(), MovingState::Stopped);
}

TEST_F(MoverTest, AMineReportsHalfOfItsBodyVelocity) {
    GameObject* go = GameObject::Create("Mine");
    go->SetTag("Mine");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({4, -2});
    auto* m = go->AddComponent<FixedMover>();
    m->SetSpeed(10);
    m->direction = {1, 0};  // its stored velocity would be (10, 0)
    // A mine's velocity is read from the body and halved: (4, -2) / 2 = (2, -1). No frame is run,
    // so no update has touched the body velocity.
    const Vector2 v = m->GetVelocity();
    EXPECT_FLOAT_EQ(v.x, 2.0f);
    EXPECT_FLOAT_EQ(v.y, -1.0f);
}

class PlayerMoverTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        input = InputManager::Instance();
        GameObject* managers = GameObject::Create("Managers");
        data = managers->AddComponent<DataManager>();
        data->startScreenActive = false;
        autopilot = managers->AddComponent<AutopilotManager>();
        ui = managers->AddComponent<UIManager>();
        ship = GameObject::Create("Player")->AddComponent<PlayerMover>();
        ship->Speed = 4;
        ship->Boundary = engine::Rect(-10, -10, 20, 20);
    }
    // A button-sized rect on an overlay canvas; returns the screen point at its centre.
    static Vector2 MakeButton() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        GameObject* button = GameObject::Create("Button", &canvas->transform());
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({100, 100});
        button->AddComponent<engine::Image>();
        return engine::UITestInput::ScreenCenterOf(*rect);
    }
    // Steers with a fixed input offset each frame.
    void Steer(Vector2 d, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input->SetInputDirection(d);
            Runtime::RunFrames(1, 0.25);
        }
    }
    Vector3 Position() const { return ship->transform().position(); }

    InputManager* input = nullptr;
    DataManager* data = nullptr;
    AutopilotManager* autopilot = nullptr;
    UIManager* ui = nullptr;
    PlayerMover* ship = nullptr;
};

TEST_F(PlayerMoverTest, FollowsTheInputOffsetTimesItsSpeed) {
    Steer({1, -2});
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    EXPECT_FLOAT_EQ(Position().y, -2.0f);
}

TEST_F(PlayerMoverTest, StandsStillOnTheStartScreenWhileBlockedOrUnderAMenu) {
    data->startScreenActive = true;
    Steer({1, 0});
    EXPECT_EQ(Position().x, 0.0f);
    data->startScreenActive = false;

    // One condition is lifted before the next is set, so each zero has a single cause; movement
    // would add up in the position and show later too.
    ship->SetPlayerMovementBlocked(true);
    Steer({1, 0});
    EXPECT_EQ(Position().x, 0.0f);
    ship->SetPlayerMovementBlocked(false);

    GameObject* menus = GameObject::Create("Menus");
    GameObject::Create("ShipMenu", &menus->transform());
    ui->MainMenus = menus;
    Steer({1, 0});
    EXPECT_EQ(Position().x, 0.0f);
}

TEST_F(PlayerMoverTest, TheAutopilotFliesEvenUnderAMenu) {
    GameObject* menus = GameObject::Create("Menus");
    GameObject::Create("ShipMenu", &menus->transform());
    ui->MainMenus = menus;
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    players->PlayerObject = &ship->gameObject();
    autopilot->IsActive = true;
    // From the origin the goal lies straight up. The input offset of 5 to the right must have no
    // effect.
    autopilot->goal = Vector2{0, 10};
    ship->SetPlayerMovementBlocked(true);  // the autopilot is asked before the block
    Steer({5, 0});
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 1.0f);  // unit direction x speed 4 x 0.25 s
}

TEST_F(PlayerMoverTest, ATouchThatStartsOnTheUIHoldsTheShipOneFrameLonger) {
    const Vector2 button = MakeButton();
    engine::ScriptedInput::PlaceFinger(0, button);
    Steer({1, 0}, 3);  // began, then stationary over the button
    EXPECT_EQ(Position().x, 0.0f);
    // The hold lasts through the frame in which the finger leaves; the frame after it follows the
    // offset again, 1 x 4 x 0.25 = 1.
    engine::ScriptedInput::MoveFinger(0, {5, 5});  // slides off the UI
    Steer({1, 0});
    EXPECT_EQ(Position().x, 0.0f);
    Steer({1, 0});
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
}

TEST_F(PlayerMoverTest, AMovingTouchOverTheUIIsNotFiltered) {
    const Vector2 button = MakeButton();
    engine::ScriptedInput::PlaceFinger(0, {5, 5});
    // Lets the touch begin away from the button without moving the ship, so the next frame sees a
    // moving touch and not a new one.
    Steer({0, 0});
    engine::ScriptedInput::MoveFinger(0, button);
    Steer({1, 0});
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
}

TEST_F(PlayerMoverTest, IsPutBackOnItsBoundaryAfterAllMovementOfTheFrame) {
    ship->transform().SetPosition({9.5f, 0, 3});
    // The step would reach (13.5, 50) and is cut to the edge at 10 on both axes; z is left alone.
    // With the boundary disabled the next step goes from 10 to 14.
    Steer({4, 50});
    EXPECT_FLOAT_EQ(Position().x, 10.0f);
    EXPECT_FLOAT_EQ(Position().y, 10.0f);
    EXPECT_FLOAT_EQ(Position().z, 3.0f);

    ship->DisableBoundry = true;
    Steer({4, 0});
    EXPECT_FLOAT_EQ(Position().x, 14.0f);
}

}  // namespace
