#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"

// Interim: the idle income as far as the enemy drops, the pause between stages and the save game need it:
// the energy drops still to spawn, the popup that holds the pause, the idle payout check that lets saves
// through, and the saves on focus loss and pause. The manager with the idle-income computation replaces
// this class in place.
class OfflineProgressManager : public Singleton<OfflineProgressManager> {
public:
    // True while idle income has been computed but not yet taken.
    bool IdleIncomeNotGranted = false;
    // Idle-income energy drops still to spawn; pending while above 0.
    int pendingEnergyDrops = 0;
    // The energy pick-up template.
    engine::Ref<engine::GameObject> energyDropPrefab;
    // The idle income popup; while it is active a payout waits for confirmation and the pause between
    // endless stages waits with it.
    engine::Ref<engine::GameObject> IdleIncomePopup;

    void IdleIncomeTaken() { IdleIncomeNotGranted = false; }
    void EnergyDropped() { --pendingEnergyDrops; }

    void Start() override;
    void OnDestroy() override;
    // Losing focus (or regaining it while the idle income popup is open) saves the game.
    void OnApplicationFocus(bool hasFocus) override;
    // Pausing stamps the idle payout time.
    void OnApplicationPause(bool paused) override;

private:
    // The idle payout check runs once the data has loaded; it is what lets the first save through.
    void HandleUserDataLoaded(engine::Object*, const EventArgs&);
};
