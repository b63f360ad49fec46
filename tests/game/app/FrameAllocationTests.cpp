// Frames of the level allocate nothing once they are running: the heap allocations of a stretch of frames
// are counted through the test program's operator new, and the first one's call stack is printed when
// there are more than the frames may make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/render/Graphics.h>
#include <engine/render/Screen.h>

#include "app/MainScene.h"
#include "corvane/agents/Enemy.h"
#include "corvane/agents/Player.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/weapons/PathWeapon.h"
#include "engine/services/ServiceTestSupport.h"
#include "flow/LevelManager.h"
#include "ship/PlayerManager.h"
#include "support/AllocationCounter.h"
#include "support/NewGameBoot.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class FrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // A store of its own: a save game left in the player's data folder would start the level paused.
        engine::services::Services::Shutdown();
        engine::services::Services::Start(engine::services::ServiceSettings{}, folder.path());
        engine::Prefabs::Clear();
        engine::Screen::Reset();
        engine::Screen::SetVirtualSize(720, 1280);
        engine::Random::InitState(5);
        engine::SceneManager::RegisterScene(0, "Main", starwake::BuildMainScene);
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(testsupport::RunUntilTheGameHasLoaded(kFrame)) << "the new game never loaded";
        engine::Runtime::RunFrames(3, kFrame);
    }
    void TearDown() override {
        engine::ScriptedInput::ReleaseMouseButton();
        engine::Graphics::DestroyDevice();
        engine::Runtime::Reset();
        engine::services::Services::Shutdown();
        engine::Prefabs::Clear();
        engine::Screen::Reset();
    }

    engine::services::testing::TempFolder folder;

    // Counts the allocations of `frames` frames, each preceded by `beforeFrame`, and fails above `limit`.
    template <typename BeforeFrame>
    void ExpectAtMost(std::int64_t limit, int frames, BeforeFrame beforeFrame) {
        testsupport::AllocationCounter counter;
        counter.Start();
        for (int i = 0; i < frames; ++i) {
            beforeFrame();
            engine::Runtime::Frame(kFrame);
        }
        const std::int64_t count = counter.Stop();
        std::printf("%lld heap allocations in %d frames\n", static_cast<long long>(count), frames);
        EXPECT_LE(count, limit) << count << " heap allocations in " << frames
                                << " frames; the first came from:\n"
                                << counter.FirstStack();
    }
};

// The heavy stage: a still wall of 200 enemies that bullets never kill, and 5,000 live particle bullets
// kept up every frame; headless, or drawn by the software renderer into memory. Landed shots show pooled
// impacts, and the HUD refills kept meshes.
class HeavyStageTest : public FrameAllocationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeavyStageTest, AllocatesNothingOnceRunning) {
    const bool drawn = GetParam();
    if (drawn) {
        ASSERT_TRUE(engine::Graphics::CreateSoftwareDevice(720, 1280));
    }
    // Steady: no waves come in (spawning is the endless stage's case below).
    LevelManager* levels = LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    levels->nextWaveTime = 1e9f;
    const char* kinds[] = {"enemy_scout", "enemy_fighter", "enemy_bomber", "enemy_gunship"};
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* enemy = engine::Prefabs::Instantiate(kinds[i % 4]);
        ASSERT_NE(enemy, nullptr);
        enemy->transform().SetPosition(
            {engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(12.0f, 17.5f), 2.0f});
        enemy->GetComponent<Corvane::DirectionalMover>()->Speed = 0.0f;
        enemy->GetComponent<Corvane::Enemy>()->Health = 1e12f;
    }
    Corvane::Player* player = PlayerManager::Instance()->PlayerAgent();
    ASSERT_NE(player, nullptr);
    auto* gun = dynamic_cast<Corvane::PathWeapon*>(player->Weapons.at(0).get());
    ASSERT_NE(gun, nullptr);
    engine::ParticleSystem* system = gun->MyPS.get();
    system->main.maxParticles = 6000;
    auto topUp = [system] {
        engine::EmitParams params;
        params.velocity = engine::Vector3{0.0f, 14.0f, 0.0f};
        params.startLifetime = 0.8f;
        params.startSize = 0.35f;
        for (int i = system->particleCount(); i < 5000; ++i) {
            params.position =
                engine::Vector3{engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(0.0f, 11.0f), 0.0f};
            system->Emit(params, 1);
        }
    };
    // Long enough for every pool and buffer to reach its working size.
    for (int i = 0; i < 120; ++i) {
        topUp();
        engine::Runtime::Frame(kFrame);
    }
    ASSERT_GE(system->particleCount(), 4000);
    const uint64_t framesBefore = engine::Graphics::framesRendered();
    ExpectAtMost(0, 200, topUp);
    if (drawn) {
        EXPECT_EQ(engine::Graphics::framesRendered(), framesBefore + 200);
    }
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndDrawn, HeavyStageTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Drawn" : "Headless"); });

// The endless stage as played: the ship firing while waves come in, enemies die and gold drops.
TEST_F(FrameAllocationTest, TheEndlessStageAllocatesAtMostOnceAFrameOnAverage) {
    engine::ScriptedInput::MovePointer({360.0f, 300.0f});
    engine::ScriptedInput::PressMouseButton();
    engine::Runtime::RunFrames(60, kFrame);
    int mostEnemies = 0;
    ExpectAtMost(600, 600, [&mostEnemies] {
        int enemies = 0;
        engine::detail::ForEachLiveObject(false, [&enemies](engine::GameObject& go) {
            enemies += go.activeInHierarchy() && go.GetComponent<Corvane::Enemy>() != nullptr;
            return true;
        });
        mostEnemies = std::max(mostEnemies, enemies);
    });
    // The stretch counted is a played one: waves were on the field.
    EXPECT_GT(mostEnemies, 0);
}

}  // namespace
