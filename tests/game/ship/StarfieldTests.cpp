/*
 * Checks the scrolling backdrop: star fields, the controller of particle emitters, the haze with
 * its fader, and an object drifting at ship speed. The star components get their speed from events
 * sent through the EventManager, while the haze and the drifting object depend on the speed stored
 * for the active ship in the ShipManager. Tests set up an object, send an event or change manager
 * data, run frames of fixed length and compare positions, colours or emitter values with
 * hand-computed ones. Several components take their settings when they are activated or started,
 * so the tests fill in the fields first.
 */
#include "ship/Starfield.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/render/SpriteRenderer.h>

#include "corvane/background/BackgroundManager.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "ship/BackgroundHaze.h"
#include "ship/HazeFader.h"
#include "ship/MoveWithShipSpeed.h"
#include "ship/StarfieldController.h"

using engine::GameObject;
using engine::Runtime;

namespace {

constexpr double kFrame = 0.05;

class StarfieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The tests announce background speeds through this hub, so it is in place before a field
        // is made.
        hub = GameObject::Create("Events")->AddComponent<EventManager>();
    }
    void TearDown() override { Runtime::Reset(); }

    // Builds a field on an inactive object and activates it last. Callers read stars() straight
    // after the return, with no frame run in between, so MaxStars, Colorize and parallaxFactor
    // must be set before activation.
    Starfield* MakeField(bool colorize, float parallax) {
        GameObject* go = GameObject::Create("Field");
        go->SetActive(false);
        // With the system's own emission off, the particle count is just the stars the field
        // places, which is what the check for 60 relies on.
        go->AddComponent<engine::ParticleSystem>()->emission.enabled = false;
        auto* field = go->AddComponent<Starfield>();
        field->MaxStars = 60;
        field->Colorize = colorize;
        field->parallaxFactor = parallax;
        go->SetActive(true);
        return field;
    }

    EventManager* hub = nullptr;
};

TEST_F(StarfieldTest, StarsAreWhiteUnlessColouredAndThenRedderTheSmallerTheyAre) {
    Starfield* plain = MakeField(false, 1.0f);
    for (const engine::Particle& star : plain->stars())
        EXPECT_EQ(star.startColor, engine::Color32(255, 255, 255, 255));
    Starfield* coloured = MakeField(true, 1.0f);
    for (const engine::Particle& star : coloured->stars()) {
        // Green and blue are this ratio less StarSizeRange, so they run from 0 to 1 while red
        // stays full. If StarSizeRange were 0.5, a star of 0.75 times StarSize would get 0.25,
        // about 64 of 255; the smallest star is pure red and the largest white.
        const float s = star.startSize / coloured->StarSize;  // from StarSizeRange to StarSizeRange + 1
        const engine::Color32 expected =
            engine::Color(1.0f, s - coloured->StarSizeRange, s - coloured->StarSizeRange, 1);
        EXPECT_EQ(star.startColor.r, 255);
        // One step of tolerance, because the expected value is worked back from the size and may
        // round to the neighbouring byte.
        EXPECT_NEAR(star.startColor.g, expected.g, 1);
        EXPECT_EQ(star.startColor.g, star.startColor.b);
    }
    EXPECT_EQ(coloured->GetComponent<engine::ParticleSystem>()->particleCount(), 60);
}

TEST_F(StarfieldTest, StarsDriftAtTheParallaxShareOfTheBackgroundSpeedAndWrapAround) {
    Starfield* half = MakeField(false, 0.5f);
    hub->OnBackgroundSpeedChanged(4.0f);
    EXPECT_FLOAT_EQ(half->speed(), 2.0f);
    // A copy, so the old positions are still there to compare after the frame has moved the stars.
    const std::vector<engine::Particle> before = half->stars();
    Runtime::RunFrames(1, kFrame);
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const engine::Vector3 a = before[i].position;
        const engine::Vector3 b = half->stars()[i].position;
        // A lower y means a plain step of 2.0 x 0.05 = 0.1 with x unchanged. Any other star must
        // have passed the lower edge during this frame.
        if (b.y < a.y) {
            EXPECT_NEAR(a.y - b.y, 0.1f, 1e-4f);
            EXPECT_FLOAT_EQ(a.x, b.x);
            ++moved;
        } else {
            // Wrapped: exactly one field height higher, at a new x within the field.
            EXPECT_NEAR(b.y - a.y, half->FieldHeight - 0.1f, 1e-3f);
            EXPECT_LE(std::abs(b.x), half->FieldWidth * 0.5f);
        }
    }
    // Without this the test could pass with every star in the wrapping branch and no plain step
    // checked.
    EXPECT_GT(moved, 0);
    // 400 frames at 0.1 are 40 units of travel. Wrapping must still hold each star within half the
    // field height of zero.
    Runtime::RunFrames(400, kFrame);
    for (const engine::Particle& star : half->stars()) {
        EXPECT_GE(star.position.y, -half->FieldHeight * 0.5f);
        EXPECT_LE(star.position.y, half->FieldHeight * 0.5f);
    }
}

TEST_F(StarfieldTest, ABackgroundSpeedOfZeroFreezesTheStarsAndTheControllersEmission) {
    Starfield* field = MakeField(false, 1.0f);
    hub->OnBackgroundSpeedChanged(0.0f);
    const std::vector<engine::Particle> before = field->stars();
    Runtime::RunFrames(5, kFrame);
    // Compared exactly, since a speed of zero must add nothing at all to a position.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(before[i].position == field->stars()[i].position);

    GameObject* dust = GameObject::Create("Dust");
    auto* system = dust->AddComponent<engine::ParticleSystem>();
    GameObject* holder = GameObject::Create("Controller");
    holder->SetActive(false);
    auto* controller = holder->AddComponent<StarfieldController>();
    // The two lists are matched by index: this emitter gets the factor 1.5.
    controller->Starfields = {dust};
    controller->StarfieldSpeedFactors = {1.5f};
    controller->StartSpeed = 2.0f;
    controller->EmissionMultiplicator = 3.0f;
    holder->SetActive(true);
    // The title screen's speed until the game starts.
    EXPECT_FLOAT_EQ(system->main.startSpeed.Evaluate(0.0f), 3.0f);
    // The rate is StartSpeed times EmissionMultiplicator, 2 x 3 = 6. The speed factor has no part
    // in it, or the rate would be 9.
    EXPECT_FLOAT_EQ(system->emission.rateOverTime.Evaluate(0.0f), 6.0f);
    // Before the game starts this speed is ignored; if it were taken, the start speed would become
    // 5 x 1.5 = 7.5.
    hub->OnBackgroundSpeedChanged(5.0f);
    EXPECT_FLOAT_EQ(system->main.startSpeed.Evaluate(0.0f), 3.0f);
    // From here on the controller follows the background speed, so the zero sent next reaches both
    // the start speed and the rate.
    hub->OnBlendIntoGameStarted();
    hub->OnBackgroundSpeedChanged(0.0f);
    EXPECT_FLOAT_EQ(system->main.startSpeed.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(system->emission.rateOverTime.Evaluate(0.0f), 0.0f);
}

class HazeTest : public StarfieldTest {
protected:
    void SetUp() override {
        // The base set-up must come first because it resets the Runtime, which would discard
        // managers created before it.
        StarfieldTest::SetUp();
        GameObject* managers = GameObject::Create("Managers");
        data = managers->AddComponent<DataManager>();
        data->gameData = std::make_unique<GameData>();
        auto* ships = managers->AddComponent<ShipManager>();
        // The entry belongs to the active ship type, so gameData has to exist by now. This 10 is
        // the base of the haze speed and of the mover's speed below.
        ships->playerShipDict[data->gameData->ActiveShipType()].speed = 10.0f;
        background = GameObject::Create("Background")->AddComponent<Corvane::BackgroundManager>();
    }
    DataManager* data = nullptr;
    Corvane::BackgroundManager* background = nullptr;
};

TEST_F(HazeTest, TheHazeWaitsForTheUserDataThenScrollsAndSnapsBackAfterItsHeight) {
    GameObject* go = GameObject::Create("Haze");
    go->transform().SetPosition({1, 2, 0});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // 200 pixels at 100 pixels a unit give the sprite a height of 2 units, which is the distance
    // the haze scrolls before it snaps back.
    sprite->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(100, 200), 100.0f));
    auto* haze = go->AddComponent<BackgroundHaze>();
    haze->ParallaxFactor = 0.5f;
    background->OverrideBackgroundScrollSpeedFactor(0.4f);  // 4 units a second, the haze half of it
    Runtime::RunFrames(3, kFrame);
    EXPECT_FLOAT_EQ(haze->height(), 2.0f);
    EXPECT_TRUE(go->transform().position() == (engine::Vector3{1, 2, 0}));  // no user data yet

    data->raiseUserDataLoadedWhenSetUp = true;
    Runtime::RunFrames(1, kFrame);
    ASSERT_TRUE(data->InitFinished());
    const float firstStep = 2.0f - go->transform().position().y;
    // The haze sets its own depth once the data is there, so the place it snaps back to has z 60
    // and not the 0 it was created with.
    EXPECT_FLOAT_EQ(go->transform().position().z, 60.0f);
    // The first frame with data may or may not include a step, so both 0 and 4 x 0.5 x 0.05 = 0.1
    // are accepted.
    EXPECT_TRUE(firstStep == 0.0f || std::abs(firstStep - 0.1f) < 1e-4f);
    // 0.1 a frame: after its own height it is back where it started.
    float lowest = 2.0f;
    bool snapped = false;
    // Two units at 0.1 a frame take 20 frames; 25 leave room for the optional first step and for
    // rounding.
    for (int frame = 0; frame < 25; ++frame) {
        Runtime::RunFrames(1, kFrame);
        const float y = go->transform().position().y;
        // The haze otherwise sinks, so a y above the lowest one seen is the snap back.
        if (y > lowest + 1e-4f) {
            EXPECT_TRUE(go->transform().position() == (engine::Vector3{1, 2, 60}));
            snapped = true;
            break;
        }
        lowest = y;
    }
    EXPECT_TRUE(snapped);
    // The turning point is one height below the start, 2 - 2 = 0, give or take a single step.
    EXPECT_LT(lowest, 0.0f + 0.1f);
    EXPECT_GE(lowest, 0.0f - 0.1f);
}

TEST_F(HazeTest, TheFaderKeepsFadingWithPausesBetween) {
    GameObject* group = GameObject::Create("Haze");
    for (int i = 0; i < 2; ++i) {
        GameObject* child = GameObject::Create("Veil", &group->transform());
        // The veils start inactive so that the check after the first frame proves the fader
        // switches them on.
        child->SetActive(false);
        child->AddComponent<engine::SpriteRenderer>()->color = engine::Color(0.2f, 0.4f, 0.8f, 0.5f);
    }
    auto* fader = group->AddComponent<HazeFader>();
    fader->theDepthMin = 0.2f;
    fader->theDepthMax = 0.6f;
    fader->additionalSaturation = 0.1f;
    Runtime::RunFrames(1, kFrame);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(group->transform().GetChild(i)->gameObject().activeSelf());
    // The first pause: at least a second without change.
    Runtime::RunFrames(19, kFrame);
    // 20 frames of 0.05 make one second. The factor starts at 1, outside the range of 0.2 to 0.6,
    // and must not have moved yet.
    EXPECT_FLOAT_EQ(fader->currentFactor(), 1.0f);
    int phasesSeen = 0;
    float last = fader->currentFactor();
    int changes = 0;
    for (int frame = 0; frame < 600; ++frame) {  // 30 seconds: at least five phases
        Runtime::RunFrames(1, kFrame);
        if (fader->currentFactor() != last) ++changes;
        last = fader->currentFactor();
        // Splits the run into five windows of 120 frames, 6 seconds each. Each window must contain
        // a change, so a fader that stops after its first fade fails here.
        if (frame % 120 == 119) {
            EXPECT_GT(changes, 0);
            changes = 0;
            ++phasesSeen;
        }
    }
    EXPECT_EQ(phasesSeen, 5);
    EXPECT_GE(fader->currentFactor(), 0.2f - 1e-4f);
    EXPECT_LE(fader->currentFactor(), 0.6f + 1e-4f);
    const auto* veil = group->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
    // Alpha is the veil's original 0.5 times the factor, plus additionalSaturation. A factor of
    // 0.4 gives 0.2 + 0.1 = 0.3.
    EXPECT_NEAR(veil->color.a, 0.5f * fader->currentFactor() + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(veil->color.b, 0.8f);
}

TEST_F(HazeTest, AnObjectMovesDownAtTheShipSpeedItReadWhenItStarted) {
    GameObject* go = GameObject::Create("Wreck");
    go->transform().SetPosition({0, 10, 0});
    auto* mover = go->AddComponent<MoveWithShipSpeed>();
    mover->speedfactor = 0.5f;
    Runtime::RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(mover->speed(), 10.0f);
    // Taken after the first frame, so a step made in that frame does not count in the distance
    // below.
    const float y = go->transform().position().y;
    // A later ship switch does not change the speed it read.
    ShipManager::Instance()->playerShipDict[data->gameData->ActiveShipType()].speed = 40.0f;
    Runtime::RunFrames(4, kFrame);
    // Four frames at 10 x 0.5 x 0.05 = 0.25 make 1 unit. With the new ship speed of 40 it would be
    // 4.
    EXPECT_NEAR(y - go->transform().position().y, 4 * 10.0f * 0.5f * kFrame, 1e-4f);
}

}  // namespace
