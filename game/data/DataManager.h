#pragma once

#include <memory>

#include <engine/core/Object.h>

#include "corvane/agents/Player.h"
#include "data/GameData.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

// Interim: the data manager, holding the game data and the start-up flags that the framework and the game
// states read. The manager with the save game document replaces this class in place.
class DataManager : public Singleton<DataManager> {
public:
    // None until a new game is built or a save game restored.
    std::unique_ptr<GameData> gameData;
    // True from creation until the start screen's fade-out has finished.
    bool startScreenActive = false;
    // Set by the player manager when it starts; one of the start-up flags.
    bool PlayerDataIsInit = false;
    // The player has moved the ship since the game started; set by the begin state. Not saved.
    bool playerMovedAlready = false;

    // Interim: until the save game raises UserDataLoaded, a scene that builds its game data by hand sets
    // this, and UserDataLoaded is raised once, in the first frame after the scene's components have started.
    bool raiseUserDataLoadedWhenSetUp = false;
    // True from the frame in which UserDataLoaded was raised.
    bool InitFinished() const { return initFinished_; }
    // Set by the ship roster when it starts; one of the start-up flags.
    bool ShipDataIsInit = false;
    // Set by the weapon, shield and drone managers when they start; start-up flags.
    bool WeaponDataIsInit = false;
    bool ShieldDataIsInit = false;
    bool DroneDataIsInit = false;
    // The player's agent in the level, written by the player manager when it creates the ship; none before.
    engine::Ref<Corvane::Player> PlayerComponent;

    void Awake() override {
        Singleton<DataManager>::Awake();
        startScreenActive = true;
    }

    void Update() override {
        if (initFinished_ || !raiseUserDataLoadedWhenSetUp || !gameData) return;
        initFinished_ = true;
        if (EventManager* events = EventManager::Instance()) events->OnUserDataLoaded();
    }

private:
    bool initFinished_ = false;
};
