#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"

// Interim: the idle income as far as the enemy drops and the pause between stages need it: the energy drops
// still to spawn and the popup that holds the pause. The manager with the idle-income computation and its
// saves replaces this class in place.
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
};
