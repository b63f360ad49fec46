#pragma once

#include <cstdint>
#include <memory>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Rect.h>

#include "corvane/agents/Agent.h"
#include "corvane/helpers/LevelView.h"
#include "foundation/Singleton.h"
#include "ui/LevelAnimator.h"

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

    // Makes the built ship object the player's ship for the level: autofire on first, then the ship's
    // object and agent here and the agent as the data manager's PlayerComponent. Interim: the level
    // scene builds the ship object itself until the ship is made from the active ship's model.
    void CreatePlayer(engine::GameObject& ship);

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
    // Takes the player's whole gold and energy; both stay in the inventory with a count of 0.
    void TakeAllRessources();

    // The player-level experience animator, made when the component starts; stepped every frame while
    // the player's ship exists.
    std::unique_ptr<LevelAnimator> levelAnimator;
    // The in-level experience as part of the current level's span; 0 when the span is not positive.
    float GetExperienceProgressNormalized() const;
    // Adds player experience, levels up as often as it covers the level's span (a span that is not
    // positive gains no levels) and starts the level animation.
    void AddExperience(std::int64_t amount);
    void Update() override;

private:
    bool _debugPlayerImmunity = false;
};
