#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Rect.h>

#include "corvane/agents/Agent.h"
#include "corvane/helpers/LevelView.h"
#include "foundation/Singleton.h"

namespace Corvane {
class Player;
}

// Interim: the player manager as far as the framework needs it: the player's ship object and agent, the
// playing field and the level orientation. The manager that builds the player's ship replaces this class
// in place.
class PlayerManager : public Singleton<PlayerManager> {
public:
    // None until the ship has been created for the level.
    engine::Ref<engine::GameObject> PlayerObject;
    // The player's agent; none without a player.
    engine::Ref<Corvane::Agent> PlayerComponent;
    // The playing field that the camera shows, in world units.
    engine::Rect GameField;
    Corvane::LevelView View = Corvane::LevelView::Vertical;

    void Start() override;

    // The player's agent as the player's class; none without a player.
    Corvane::Player* PlayerAgent() const;
    // Enemies and missiles outside of this rectangle remove themselves.
    engine::Rect DestroyRegionRect;
    // The depth step between layers.
    float SpaceBetween = 1.0f;
    // While set the player ignores TakeDamage.
    bool DebugPlayerImmunity() const { return _debugPlayerImmunity; }
    void SetDebugPlayerImmunity(bool value) { _debugPlayerImmunity = value; }
    void DebugTogglePermanentImmunity() { _debugPlayerImmunity = !_debugPlayerImmunity; }
    // Gold (collectable type 24) and energy (23) for the player; negative amounts are ignored.
    void AddGold(int amount);
    void AddEnergy(int amount);

private:
    bool _debugPlayerImmunity = false;
};
