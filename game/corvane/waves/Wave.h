#pragma once

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Rect.h>
#include <engine/core/Routine.h>
#include <engine/core/Vector2.h>

#include "corvane/agents/AgentEvents.h"
#include "corvane/waves/IWave.h"
#include "corvane/waves/WaveTypes.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// One group of enemies that enters the level together. The level flow creates wave objects one after
// another; a wave spawns its enemies as its own children with waits between them, and once its last
// child is gone it reports the end of the wave on the event hub and destroys itself.
class Wave : public engine::Component, public IWave {
public:
    // Raised whenever a wave object is disabled; nothing in the game listens.
    static inline AgentEventHandler AllWaveDestroyed;
    // Declared for the level flow and never raised.
    AgentEventHandler WaveCreationStart;
    AgentEventHandler WaveSpawn;

    bool IsBoss = false;               // the level flow adds Number to its boss total
    bool DoesCountInEnemySum = false;  // the level flow adds Number to the level's enemy total
    bool IsFinalWave = false;          // set by the level flow on the last wave of a level or stage
    int Number = 0;                    // how many enemies the wave spawns
    // The template of the pool the wave was taken from (the level flow's); the wave goes back there at
    // its end. Empty: the wave is destroyed.
    engine::Ref<engine::GameObject> PoolTemplate;

    void SubscribeWaveCreationStart(const AgentEventListener& l) override { l.AddTo(WaveCreationStart); }
    void UnsubscribeWaveCreationStart(const AgentEventListener& l) override {
        l.RemoveFrom(WaveCreationStart);
    }
    void SubscribeWaveSpawn(const AgentEventListener& l) override { l.AddTo(WaveSpawn); }
    void UnsubscribeWaveSpawn(const AgentEventListener& l) override { l.RemoveFrom(WaveSpawn); }

    // The creation routine; the base waits one frame and ends.
    virtual engine::Routine CreateWave();
    // Asks the addressable spawner to load the enemy kinds before a level.
    virtual void PreloadEnemies() {}
    // The templates the wave spawns from; each spawn may take any of them.
    virtual std::vector<const engine::GameObject*> EnemyTemplates() const { return {}; }
    int EnemyNumber() const override { return 0; }
    void SetEnemyNumber(int) override {}
    // The enemies' icon sprite names, for the level information screens.
    virtual std::vector<std::string> GetEnemyIconSprites() const { return {}; }
    void Start() override;
    virtual void WaitForWaveEnd();

    // Stops spawning and waiting and removes the wave with the enemies still under it.
    void DestroyWave();
    void OnDisable() override;

    // The point moved onto a field edge or corner, pushed out by the margin; the coordinate a side does
    // not name stays as it was.
    static engine::Vector2 SnapPoint(engine::Vector2 point, const engine::Rect& field, float margin,
                                     SnapPosition snap);

protected:
    // The checks before every spawn; false ends the creation routine. A survive or defend level whose
    // time has run out ends it quietly; the reward display removes the wave.
    bool PassesSpawnChecks();
    // An instance of the template under the wave, scaled to the enemy level; the caller activates it.
    engine::GameObject* SpawnEnemy(const engine::GameObject& enemyTemplate);
    // The factor of every wave delay (the player's speed shortens them).
    static float TimeFactor();
    // The wave's depth, which its enemies share.
    float WaveZ() const;
    // Places a spawned enemy at a point of the field at the wave's depth.
    void Place(engine::GameObject& spawned, engine::Vector2 point) const;

private:
    engine::Routine WaitForWaveEndRoutine();
};

}  // namespace Corvane
