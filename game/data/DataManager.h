#pragma once

#include <memory>

#include "data/GameData.h"
#include "foundation/Singleton.h"

// Interim: the data manager, holding the game data and the start-screen flag that the framework reads.
// The manager with the save game document replaces this class in place.
class DataManager : public Singleton<DataManager> {
public:
    // None until a new game is built or a save game restored.
    std::unique_ptr<GameData> gameData;
    // True from creation until the start screen's fade-out has finished.
    bool startScreenActive = false;
    // Set by the player manager when it starts; one of the start-up flags.
    bool PlayerDataIsInit = false;
    // Set by the ship roster when it starts; one of the start-up flags.
    bool ShipDataIsInit = false;

    void Awake() override {
        Singleton<DataManager>::Awake();
        startScreenActive = true;
    }
};
