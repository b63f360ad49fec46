/*
 * Checks two components that turn game events into sounds: one when its object is destroyed, one
 * when the weapon beside it raises a shot event. Each test builds an object, runs a frame so the
 * component can start, triggers it and reads the AudioManager's play count. The fixture resets the
 * Runtime before and after each test, so objects do not carry over.
 */
#include <gtest/gtest.h>

#include <engine/audio/AudioManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

#include "corvane/weapons/PathWeapon.h"
#include "corvane/weapons/ShotArgs.h"
#include "ship/MasterSoundOnDestroy.h"
#include "ship/MasterSoundShotSFX.h"

using engine::AudioManager;
using engine::GameObject;
using engine::Runtime;

namespace {

constexpr double kFrame = 0.1;

class SoundHookTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(SoundHookTest, ADestroyedObjectPlaysItsSoundOnce) {
    GameObject* go = GameObject::Create("Crate");
    go->AddComponent<MasterSoundOnDestroy>()->soundName = "Crate_Open";
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(AudioManager::PlayedCount("Crate_Open"), 0);
    engine::Destroy(go);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(AudioManager::PlayedCount("Crate_Open"), 1);
}

TEST_F(SoundHookTest, AShotSoundFollowsTheEventItWasAuthoredFor) {
    struct Case {
        ShotSoundEvent event;
        int onFire;
        int onLand;
    };
    for (const Case& c : {Case{ShotSoundEvent::OnShotFire, 1, 0}, Case{ShotSoundEvent::OnShotLand, 0, 1}}) {
        AudioManager::ClearRecord();
        GameObject* go = GameObject::Create("Gun");
        // Kept inactive until shotEvent and soundName are set, so the hook does not start with
        // unset values.
        go->SetActive(false);
        auto* gun = go->AddComponent<Corvane::PathWeapon>();
        auto* hook = go->AddComponent<MasterSoundShotSFX>();
        hook->shotEvent = c.event;
        hook->soundName = "Switch";
        go->SetActive(true);
        Runtime::RunFrames(1, kFrame);  // the hook finds the weapon on its object when it starts
        const int before = AudioManager::PlayedCount("Switch");
        gun->RaiseShotFire(Corvane::ShotFireArgs(0.0f, {}));
        EXPECT_EQ(AudioManager::PlayedCount("Switch") - before, c.onFire);
        gun->RaiseShotLand(Corvane::ShotLandArgs(0.0f, {}, nullptr));
        // The count is cumulative: an OnShotFire hook gives 1 and then still 1, an OnShotLand hook
        // gives 0 and then 1.
        EXPECT_EQ(AudioManager::PlayedCount("Switch") - before, c.onFire + c.onLand);
        engine::Destroy(go);
        Runtime::RunFrames(1, kFrame);
    }
}

}  // namespace
