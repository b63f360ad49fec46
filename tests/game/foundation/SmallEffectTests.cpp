/*
 * Runs small visual and interface components in a headless runtime and compares what they write to
 * colours, scales and positions. Tests build objects, set public fields, then step frames of fixed
 * length, so expected values follow from frame counts. The moment of setup matters: where settings
 * have to be ready on enabling, the object is kept inactive while they are filled in. Components
 * that find their partners through managers get the managers created first, and the fixture resets
 * the runtime around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/render/Camera.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include "corvane/movement/Mover.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"
#include "foundation/DespawnEffect.h"
#include "foundation/DestroyParticleAfterPlay.h"
#include "foundation/DisableInRewardScreen.h"
#include "foundation/FadeGamePlayBlack.h"
#include "foundation/FlashingTextTween.h"
#include "foundation/JetFlameDirection.h"
#include "foundation/RandomScaleAtStart.h"
#include "foundation/StopParentRotation.h"
#include "ship/PlayerManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// Seconds per frame: 20 frames make one second.
constexpr double kFrame = 0.05;

// Moves wherever the test points it, so the distance covered per frame is known.
class SteeredMover : public Corvane::Mover {
public:
    engine::Vector2 heading;
    engine::Vector2 GetMoveDirection() override { return heading; }
};

class SmallEffectTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    template <class T>
    static T* MakeUI(const char* name) {
        // Builds a canvas with one child carrying the wanted component. The child gets its
        // RectTransform before that component is added.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* go = GameObject::Create(name, &canvas->transform());
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<T>();
    }
};

TEST_F(SmallEffectTest, FadeToBlackStepsByItsSpeedEachFrameAndStopsOnlyAboveOne) {
    auto* image = MakeUI<engine::Image>("Black");
    image->color.a = 0.0f;
    auto* fade = image->gameObject().AddComponent<FadeGamePlayBlack>();
    fade->fadeBlack = image;
    // A quarter is exact in binary, so the summed alphas can be compared without a tolerance.
    fade->fadespeed = 0.25f;
    Runtime::RunFrames(1, kFrame);
    fade->FadeOut();
    std::vector<float> written;
    for (int i = 0; i < 6; ++i) {
        Runtime::RunFrames(1, kFrame);
        written.push_back(image->color.a);
    }
    // The fade ends only once alpha is above 1. At exactly 1.0 it takes one more step to 1.25 and
    // then holds still.
    EXPECT_EQ(written, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.25f}));
    EXPECT_FALSE(fade->IsFadingToBlack());
    fade->FadeIn();
    Runtime::RunFrames(6, kFrame);
    // The way back mirrors this: six steps of 0.25 down from 1.25 reach -0.25, the first value
    // below zero, and the fade ends there.
    EXPECT_FLOAT_EQ(image->color.a, -0.25f);
    EXPECT_FALSE(fade->IsFadingToClear());
}

TEST_F(SmallEffectTest, JetFlameLengthFollowsTheShipsClimbWithinZeroAndTwo) {
    GameObject* managers = GameObject::Create("Managers");
    auto* players = managers->AddComponent<PlayerManager>();
    GameObject* ship = GameObject::Create("Ship");
    auto* mover = ship->AddComponent<SteeredMover>();
    mover->SetSpeed(10.0f);
    // The jets have no link to the ship as a parent; they find it through the manager's
    // PlayerObject.
    players->PlayerObject = ship;
    GameObject* jets = GameObject::Create("Jets");
    for (int i = 0; i < 2; ++i) {
        GameObject* flame = GameObject::Create("Flame", &jets->transform());
        flame->transform().SetLocalScale({0.5f, 0.7f, 1.0f});
    }
    auto* jet = jets->AddComponent<JetFlameDirection>();
    jet->speedmulti = 10.0f;
    struct Case {
        engine::Vector2 heading;
        float length;
    };
    // 10 units a second for 0.05 s: 0.5 a frame, times 10, plus the recorded 1.
    for (const Case c : {Case{{0, -1}, 0.0f}, Case{{0, 1}, 2.0f}, Case{{1, 0}, 1.0f}}) {
        SCOPED_TRACE(c.heading.ToString());
        mover->heading = c.heading;
        // Two frames, so that the last one measures a move made wholly under the new heading.
        Runtime::RunFrames(2, kFrame);
        for (engine::Transform* flame : jets->transform().children()) {
            EXPECT_FLOAT_EQ(flame->localScale().z, c.length);
            EXPECT_FLOAT_EQ(flame->localScale().x, 0.5f);
        }
    }
}

TEST_F(SmallEffectTest, StopParentRotationKeepsChosenAxesAndTheWorldOffset) {
    GameObject* lonely = GameObject::Create("Lonely");
    lonely->transform().SetPosition({1, 2, 3});
    lonely->transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    // Without a parent there is nothing to hold against, so the setting must leave position and
    // rotation alone.
    lonely->AddComponent<StopParentRotation>()->keepRelativPosToParent = true;
    Runtime::RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(lonely->transform().position().x, 1.0f);
    EXPECT_NEAR(lonely->transform().eulerAngles().z, 30.0f, 1e-3f);

    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 2, 0});
    auto* stop = child->AddComponent<StopParentRotation>();
    stop->keepRelativPosToParent = true;
    // Left to the hierarchy, the child's offset (0,2) would turn with the parent to (-2,0) and put
    // it at (3,0). The component has to bring it to (5,2) instead.
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
    Runtime::RunFrames(1, kFrame);
    EXPECT_NEAR(child->transform().eulerAngles().z, 0.0f, 1e-3f);  // the parent's turn is not taken
    EXPECT_NEAR(child->transform().position().x, 5.0f, 1e-4f);     // straight above it, not turned
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-4f);
    // With the axis inherited, the parent's 90 degrees about z come through on the next frame.
    stop->inheritZRotation = true;
    Runtime::RunFrames(1, kFrame);
    EXPECT_NEAR(child->transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(SmallEffectTest, AFlashingTextStopsAfterItsTimeAtTheFirstFadedFrame) {
    auto* text = MakeUI<engine::Text>("Tap");
    GameObject* go = &text->gameObject();
    // Inactive while being set up, since startWithEnable and the times are read when the object is
    // enabled.
    go->SetActive(false);
    auto* flash = go->AddComponent<FlashingTextTween>();
    flash->targetText = text;
    flash->startWithEnable = true;
    flash->stopAfterTime = true;
    flash->stopTime = 2.0f;
    go->SetActive(true);
    Runtime::RunFrames(39, kFrame);  // 1.95 s
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(flash->IsFlashing());
    // From 2 s on the watch looks at the alpha each frame (before the flash moves it on): the text goes
    // in the frame after the first one that ended faded, and not later.
    Runtime::RunFrames(2, kFrame);
    std::vector<float> seen;
    int frames = 0;
    // The limit on frames ends the loop should the text never switch itself off.
    while (go->activeSelf() && frames < 100) {
        // Noted before the next frame runs, so the last entry is the alpha that made the watch
        // stop the text.
        seen.push_back(text->color.a);
        Runtime::RunFrames(1, kFrame);
        ++frames;
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_LE(seen.back(), FlashingTween::FadedAlpha);
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_GT(seen[i], FlashingTween::FadedAlpha) << i;
    EXPECT_FALSE(go->activeSelf());
    EXPECT_LT(frames, 30);  // within a pass of the flash
    // Stopping restores full alpha, so the text is not left faded when it is shown again.
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FALSE(flash->IsFlashing());
}

TEST_F(SmallEffectTest, FadeOutOnAnInactiveFlashingTextDoesNothing) {
    auto* text = MakeUI<engine::Text>("Loading");
    auto* flash = text->gameObject().AddComponent<FlashingTextTween>();
    flash->targetText = text;
    flash->startWithEnable = true;
    text->gameObject().SetActive(false);
    flash->FadeOut();
    // The ignored call must not clear the flag either, or the text would stand still when it is
    // next enabled.
    EXPECT_TRUE(flash->startWithEnable);
    text->gameObject().SetActive(true);
    EXPECT_TRUE(flash->IsFlashing());
}

TEST_F(SmallEffectTest, DespawnShrinksSidewaysAndRemovesTheObject) {
    GameObject* portal = GameObject::Create("Portal");
    auto* despawn = portal->AddComponent<DespawnEffect>();
    despawn->shrinkFactorx = 0.5f;
    engine::Ref<GameObject> handle = portal;
    despawn->Despawn();
    Runtime::RunFrames(2, kFrame);
    // The factor applies once per frame to x alone: 1, then 0.5, then 0.25.
    EXPECT_FLOAT_EQ(portal->transform().localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(portal->transform().localScale().y, 1.0f);
    Runtime::RunFrames(18, kFrame);  // 1.0 s in all
    // After 20 frames, one second, the object is still there; four frames later, at 1.2 s, it must
    // be gone.
    EXPECT_TRUE(handle);
    Runtime::RunFrames(4, kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(SmallEffectTest, StartEffectsScaleRemoveAndHideAsTheirSettingsSay) {
    // A fixed seed makes the twenty scales the same on each run, so the check that they differ
    // cannot fail by luck.
    engine::Random::InitState(5);
    std::vector<GameObject*> rocks;
    for (int i = 0; i < 20; ++i) {
        GameObject* rock = GameObject::Create("Rock");
        auto* scale = rock->AddComponent<RandomScaleAtStart>();
        scale->minScale = 0.5f;
        scale->maxScale = 1.5f;
        rocks.push_back(rock);
    }
    GameObject* burst = GameObject::Create("Burst");
    burst->AddComponent<engine::ParticleSystem>()->main.duration = 0.5f;
    burst->AddComponent<DestroyParticleAfterPlay>();
    engine::Ref<GameObject> burstHandle = burst;

    GameObject* managers = GameObject::Create("Managers");
    auto* game = managers->AddComponent<GameManager>();
    // The reward state has to be set before the model's first frame, in which the component looks
    // at it.
    game->Gamestate().ChangeState(std::make_unique<ShowRewardState>());
    GameObject* model = GameObject::Create("Model");
    auto* mesh = model->AddComponent<engine::MeshRenderer>();
    model->AddComponent<DisableInRewardScreen>();

    Runtime::RunFrames(1, kFrame);
    bool varied = false;
    for (GameObject* rock : rocks) {
        const engine::Vector3 s = rock->transform().localScale();
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1.5f);
        // One random number serves all three axes, so a rock changes size but not shape.
        EXPECT_FLOAT_EQ(s.y, s.x);
        EXPECT_FLOAT_EQ(s.z, s.x);
        varied = varied || std::abs(s.x - rocks.front()->transform().localScale().x) > 1e-3f;
    }
    EXPECT_TRUE(varied);
    EXPECT_FALSE(mesh->enabled());
    Runtime::RunFrames(10, kFrame);
    // Eleven frames in all are 0.55 s, just past the burst's duration of 0.5 s.
    EXPECT_FALSE(burstHandle);

    game->Gamestate().ChangeState(std::make_unique<InfiniteLevelState>());
    // A new model is used because the first has already been hidden; this one starts in a level
    // state and must keep its renderer on.
    GameObject* other = GameObject::Create("Model");
    auto* shown = other->AddComponent<engine::MeshRenderer>();
    other->AddComponent<DisableInRewardScreen>();
    Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(shown->enabled());
}

}  // namespace
