#pragma once

#include <functional>
#include <vector>

#include <engine/core/Object.h>

#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"
#include "ship/ActiveBuff.h"
#include "ship/BuffType.h"

// The temporary modifiers on the player's active ship: timed buffs that run out, and level-wide buffs that
// a galaxy level switches on until it ends. They do not change the ship: each stat recalculation asks for
// them (SubscribeTemporalModifiersToActiveShip), and every start or end of a buff asks for a recalculation.
// Timers run on the scaled game time.
class BuffManager : public Singleton<BuffManager> {
public:
    // The running buffs in the order they were created.
    std::vector<ActiveBuff> activePlayerBuffList;

    // A timed buff of the kind; only health degeneration makes one.
    void ApplyPlayerMod(BuffType type, int value, float duration);
    // A level-wide buff of the kind; only health degeneration makes one.
    void ApplyGalaxyLevelMod(BuffType type, float value);
    // Feeds every buff, in list order, into the running stat recalculation: a degeneration buff's value goes
    // to the recalculation's health degeneration bonus (the function passed in).
    void SubscribeTemporalModifiersToActiveShip(const std::function<void(float)>& addHealthDegenBonus) const;
    // Removes every level-wide buff; timed buffs stay.
    void RemoveGalaxyLevelBuffs();
    // A degeneration of 2 for 5 seconds.
    void DebugDegenBuff10Sec() { ApplyPlayerMod(BuffType::HealthDegeneration, 2, 5.0f); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleGalaxyLevelEnd(engine::Object* sender, const EventArgs& e);
    void Append(ActiveBuff buff);
    void RemoveAt(size_t index);

    bool subscribed_ = false;
};
