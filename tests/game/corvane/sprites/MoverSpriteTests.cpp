/*
 * Checks the components that follow a Mover's direction or speed: three that choose the sprite
 * shown and one that scales the speed over time. A steered mover supplies the heading, a few
 * frames run, and the test reads the renderer or the mover back. Sprites are compared by identity,
 * so each one is a separate object. A speed of 0 counts as no direction and leads to the idle
 * sprite.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/render/Sprite.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/render/Texture.h>

#include "corvane/movement/Mover.h"
#include "corvane/sprites/DirectionSpriteSwap.h"
#include "corvane/sprites/DirectionSpriteSwapAdvance.h"
#include "corvane/sprites/DirectionSpriteSwapGradual.h"
#include "corvane/sprites/MoverSpeedControl.h"

using namespace Corvane;
using engine::GameObject;
using engine::Runtime;
using SpritePtr = std::shared_ptr<engine::Sprite>;

namespace {

// Twenty frames make one second, so a frame time of 0.1 in the banking tests lasts two frames.
constexpr double kFrame = 0.05;

// A mover whose direction the test sets.
class SteeredMover : public Mover {
public:
    engine::Vector2 heading;
    engine::Vector2 GetMoveDirection() override { return heading; }
};

SpritePtr MakeSprite() {
    // The tiny texture only makes the sprite valid; its pixels play no part.
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
}

class MoverSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        GameObject* go = GameObject::Create("Ship");
        mover = go->AddComponent<SteeredMover>();
        // The speed must not be 0, or every heading would read as standing still.
        mover->SetSpeed(1.0f);
        renderer = go->AddComponent<engine::SpriteRenderer>();
    }
    void TearDown() override { Runtime::Reset(); }

    void Fly(engine::Vector2 heading, int frames = 1) {
        // The heading stays set after the call, so later frames keep flying the same way.
        mover->heading = heading;
        Runtime::RunFrames(frames, kFrame);
    }

    SteeredMover* mover = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(MoverSpriteTest, FourWaySwapShowsAMissingDirectionAsItsOppositeMirrored) {
    const SpritePtr idle = MakeSprite(), up = MakeSprite(), right = MakeSprite();
    struct Case {
        engine::Vector2 heading;
        bool flipXSetting;
        SpritePtr expected;
        bool flipX, flipY;
    };
    // Down borrows Up and flips it on y. Left borrows Right, mirrored on x with the setting on and
    // on y with it off. The last case returns to a sprite of its own, so the flip left by the case
    // before must be cleared.
    const Case cases[] = {
        {{0, 1}, false, up, false, false},   {{0, -1}, false, up, false, true},
        {{-1, 0}, true, right, true, false}, {{-1, 0}, false, right, false, true},
        {{1, 0}, true, right, false, false},
    };
    // One component serves all the cases, so state left over from an earlier heading would show
    // up.
    auto* swap = mover->gameObject().AddComponent<DirectionSpriteSwap>();
    swap->mover = mover;
    swap->TargetRenderer = renderer;
    swap->Idle = idle;
    swap->Up = up;
    swap->Right = right;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading.ToString() << (c.flipXSetting ? " FlipX" : ""));
        swap->FlipX = c.flipXSetting;
        Fly(c.heading);
        EXPECT_EQ(renderer->sprite(), c.expected);
        EXPECT_EQ(renderer->flipX, c.flipX);
        EXPECT_EQ(renderer->flipY, c.flipY);
    }
    // Standing still (speed 0) reads as no direction, whatever the heading.
    mover->SetSpeed(0.0f);
    Fly({1, 0});
    EXPECT_EQ(renderer->sprite(), idle);
    EXPECT_FALSE(renderer->flipY);
}

TEST_F(MoverSpriteTest, EightWaySwapAppliesTheSettingsFlipsAndNamedSprite) {
    const SpritePtr up = MakeSprite(), downRight = MakeSprite(), idle = MakeSprite();
    auto* swap = mover->gameObject().AddComponent<DirectionSpriteSwapAdvance>();
    swap->mover = mover;
    swap->TargetRenderer = renderer;
    swap->Idle.sprite = idle;
    swap->Up.sprite = up;
    swap->DownRight.sprite = downRight;
    swap->Up.UseOther = DirectionSpriteSwapAdvance::OtherSprite::DownRight;  // not followed by others
    // Down-left shows the down-right sprite but applies its own flip, so a flip belongs to the
    // setting and not to the borrowed sprite.
    swap->DownLeft.UseOther = DirectionSpriteSwapAdvance::OtherSprite::DownRight;
    swap->DownLeft.FlipX = true;
    swap->UpLeft.UseOther = DirectionSpriteSwapAdvance::OtherSprite::Forward;
    swap->Left.UseOther = static_cast<DirectionSpriteSwapAdvance::OtherSprite>(12);

    Fly({-1, -1});
    EXPECT_EQ(renderer->sprite(), downRight);
    EXPECT_TRUE(renderer->flipX);
    Fly({-1, 1});  // Forward names the Up setting's own sprite, not what Up borrows
    EXPECT_EQ(renderer->sprite(), up);
    EXPECT_FALSE(renderer->flipX);
    Fly({-1, 0});  // a name outside 1 to 9 clears the sprite
    EXPECT_EQ(renderer->sprite(), nullptr);
    Fly({1, 0});  // a setting without a sprite keeps what is shown
    // The sprite is still null because the step before cleared it, and Right has nothing to put in
    // its place.
    EXPECT_EQ(renderer->sprite(), nullptr);
    mover->SetSpeed(0.0f);
    Fly({1, 0});
    EXPECT_EQ(renderer->sprite(), idle);
}

TEST_F(MoverSpriteTest, GradualBankingStepsThroughItsFramesAndBackToIdle) {
    const SpritePtr idle = MakeSprite();
    std::vector<SpritePtr> right = {MakeSprite(), MakeSprite(), MakeSprite()};
    // The starting sprite is set before the component runs, and it is what the banking returns to
    // at the end.
    renderer->SetSprite(idle);
    auto* bank = mover->gameObject().AddComponent<DirectionSpriteSwapGradual>();
    bank->AgentMover = mover;
    bank->TargetRenderer = renderer;
    bank->TimeBetweenFrames = 0.1f;
    bank->Right.Frames = right;
    bank->Left.Frames = {MakeSprite()};
    Fly({0, 0}, 2);  // started, level

    std::vector<SpritePtr> seen;
    mover->heading = {1, 0};
    for (int i = 0; i < 10; ++i) {  // half a second to the right
        Runtime::RunFrames(1, kFrame);
        // Only changes are recorded, so the list shows the order of the sprites and not how long
        // each one stays.
        if (seen.empty() || seen.back() != renderer->sprite()) seen.push_back(renderer->sprite());
    }
    EXPECT_EQ(seen, (std::vector<SpritePtr>{right[0], right[1], right[2]}));
    // The counter starts at 1 for the first banking sprite, so 3 means that the last of the three
    // is showing.
    EXPECT_EQ(bank->bankFrame, 3);
    mover->heading = {0, 0};
    seen.clear();
    for (int i = 0; i < 10; ++i) {
        Runtime::RunFrames(1, kFrame);
        if (seen.empty() || seen.back() != renderer->sprite()) seen.push_back(renderer->sprite());
    }
    // The list starts with the second sprite, so the first step back happens in the very first
    // frame after the heading is released.
    EXPECT_EQ(seen, (std::vector<SpritePtr>{right[1], right[0], idle}));
}

TEST_F(MoverSpriteTest, GradualBankingWithAnEmptyFrameNeverChangesTheSprite) {
    const SpritePtr idle = MakeSprite();
    renderer->SetSprite(idle);
    auto* bank = mover->gameObject().AddComponent<DirectionSpriteSwapGradual>();
    bank->AgentMover = mover;
    bank->TargetRenderer = renderer;
    bank->TimeBetweenFrames = 0.1f;
    // One empty entry is enough to block the whole component; the valid first sprite is not shown
    // either.
    bank->Right.Frames = {MakeSprite(), nullptr};
    Fly({1, 0}, 20);
    EXPECT_TRUE(bank->missingFrames);
    EXPECT_EQ(renderer->sprite(), idle);
}

TEST_F(MoverSpriteTest, SpeedControlBringsTheMoverToAStopAlongItsCurve) {
    mover->SetSpeed(4.0f);
    auto* control = mover->gameObject().AddComponent<MoverSpeedControl>();
    // The curve is a factor on the starting speed that falls from 1 to 0 over two seconds.
    control->Curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 0.0f);
    Fly({0, 1}, 1);
    // The starting speed is stored once, so the curve scales 4 throughout and not the speed it has
    // already reduced.
    EXPECT_FLOAT_EQ(control->baseSpeed, 4.0f);
    Runtime::RunFrames(20, kFrame);  // one second
    // After one second the factor is 0.5, which gives 4 x 0.5 = 2.
    EXPECT_NEAR(mover->speed(), 2.0f, 0.05f);
    // One frame more than a second passes the end of the curve, where the speed must remain 0.
    Runtime::RunFrames(21, kFrame);
    EXPECT_NEAR(mover->speed(), 0.0f, 1e-4f);
}

}  // namespace
