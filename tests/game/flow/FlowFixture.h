/*
 * Gives the flow tests a level that runs on a fixed frame step, with waves built from small
 * templates and a record of what the level reports. SetUp registers the enemy prefabs, puts the
 * player data into a new-game state and subscribes to the hub; Entry relies on those prefabs. A
 * test then steers with Move, advances time with RunUntil or RunSeconds, empties the field with
 * Clear and compares the recorded events.
 */
#pragma once

#include <string>
#include <vector>

#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "../corvane/LevelFixture.h"
#include "corvane/agents/Enemy.h"
#include "corvane/input/InputManager.h"
#include "corvane/waves/OrganizedWave.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

// A level with the game manager, enemies that stand still where their wave puts them, and the level's
// events recorded.
class FlowFixture : public LevelFixture {
protected:
    // A power of two, so frame times add up without rounding: 0.25 s is exactly 16 frames.
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override {
        LevelFixture::SetUp();
        engine::Prefabs::Clear();
        // The health of 10 is the base that tests calculate from, for example 15 with a 50 %
        // bonus.
        engine::Prefabs::Register("Grunt", [](engine::GameObject& root) {
            auto* enemy = root.AddComponent<Corvane::Enemy>();
            enemy->Health = 10.0f;
            enemy->DoesCountAsKilledEnemy = true;
        });
        engine::Prefabs::Register("Boss", [](engine::GameObject& root) {
            auto* enemy = root.AddComponent<Corvane::Enemy>();
            enemy->Health = 10.0f;
            enemy->IsBoss = true;
        });
        data->startScreenActive = false;
        // As a new game leaves it: the player has not moved the ship yet.
        data->playerMovedAlready = false;
        data->gameData->SetInfiniteLevelIndex(1);
        // The value recorded for a start or a completion is the stage index, so a won first stage
        // gives started {1, 2} and completed {1}. A failure is only counted.
        hub->InfiniteStageStarted.AddListener(
            nullptr,
            [this](engine::Object*, const EventManager::IntEventArgs& e) { started.push_back(e.Value); });
        hub->InfiniteStageCompleted.AddListener(
            nullptr,
            [this](engine::Object*, const EventManager::IntEventArgs& e) { completed.push_back(e.Value); });
        hub->InfiniteLevelFailed.AddListener(nullptr,
                                             [this](engine::Object*, const EventArgs&) { ++failed; });
        hub->GalaxyLevelStarted.AddListener(nullptr,
                                            [this](engine::Object*, const EventManager::IntEventArgs& e) {
                                                galaxyStarted.push_back(e.Value);
                                            });
        hub->GalaxyLevelCompleted.AddListener(
            nullptr, [this](engine::Object*, const EventManager::GalaxyLevelCompletedEventArgs& e) {
                // This records the kind of level that was won, not its number.
                galaxyWon.push_back(e.LevelType);
            });
    }
    void TearDown() override {
        // The check keeps TearDown from asking for an input manager in a test that has none.
        if (Corvane::InputManager::IsInitialized())
            Corvane::InputManager::Instance()->SetInputDirection({0, 0});
        engine::Prefabs::Clear();
        LevelFixture::TearDown();
    }

    // A wave of `enemies` of the template, `next` seconds before the following wave.
    WaveCreationData Entry(int enemies, float next, const char* enemy = "Grunt", bool boss = false) {
        // The running number gives the templates of one test different names.
        engine::GameObject* go = engine::GameObject::Create("WaveTemplate" + std::to_string(templates_++));
        // Switched off before the wave component is added, so that component does not sit on an
        // active template.
        go->SetActive(false);
        auto* wave = go->AddComponent<Corvane::OrganizedWave>();
        wave->enemy = engine::Prefabs::Get(enemy);
        wave->Number = enemies;
        // A wave counts either towards the enemy sum or as a boss wave, not both.
        wave->DoesCountInEnemySum = !boss;
        wave->IsBoss = boss;
        WaveCreationData entry;
        entry.Wave = go;
        entry.TimeForNextWave = next;
        return entry;
    }
    std::vector<Corvane::Enemy*> Alive() const {
        std::vector<Corvane::Enemy*> alive;
        // Enemies are looked for exactly two levels down, as children of a wave under WaveParent;
        // other children are skipped.
        for (engine::Transform* wave : level->WaveParent->transform().children()) {
            for (engine::Transform* child : wave->children()) {
                if (auto* enemy = child->gameObject().GetComponent<Corvane::Enemy>()) alive.push_back(enemy);
            }
        }
        return alive;
    }
    // The first `kills` enemies alive are destroyed as kills, the rest leave without reward.
    void Clear(int kills) {
        int n = 0;
        // Alive returns a list of its own, so destroying enemies does not disturb the loop.
        // Clear(7) with ten alive kills numbers 0 to 6 and sends the last three away.
        for (Corvane::Enemy* enemy : Alive()) {
            if (n++ < kills) {
                enemy->StartDestroy();
            } else {
                enemy->StartDestroyWithoutReward();
            }
        }
    }
    void Move(float x, float y) { Corvane::InputManager::Instance()->SetInputDirection({x, y}); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The time limit is cut down to whole frames, so a limit below one frame allows none.
        return engine::Runtime::RunUntil(done, static_cast<int>(seconds / kFrame), kFrame);
    }
    static void RunSeconds(double seconds) {
        engine::Runtime::RunFrames(static_cast<int>(seconds / kFrame), kFrame);
    }
    template <class S>
    static S* Current() {
        // Null when another type of state is current. The state machine owns the state, so the
        // pointer must not be kept across a change.
        return dynamic_cast<S*>(GameManager::Instance()->Gamestate().currentState());
    }

    std::vector<int> started;
    std::vector<int> completed;
    int failed = 0;
    std::vector<int> galaxyStarted;
    std::vector<int> galaxyWon;
    int templates_ = 0;
};
