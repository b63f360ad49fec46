#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"

// The switches of the development tools that other parts read, and a few menu toggles for testing. The
// debug and local-time switches are off unless the scene builder turns them on, only where DebugMode allows.
class GlobalDebugManager : public Singleton<GlobalDebugManager> {
public:
    // The collectable type of skill-node de-allocation points.
    static constexpr int kDeallocationPointsType = 25;

    // Shows the frame counter and the extra debug behaviour of the galaxy and ship screens.
    bool globalDebug = false;
    // The server clock uses the device clock.
    bool AllowTimeLocalTimecheat = false;
    // The addressable manager also loads its additional explosion templates at start.
    bool addressableAssetsAvailable = false;
    // Read by nothing.
    bool DisableAutoSceneSwitching = false;
    // The general model holder instances nothing through the asset system.
    bool debugAddressableIssueWorkaround = false;

    engine::Ref<engine::GameObject> MainMenus;
    engine::Ref<engine::GameObject> LevelButtons;
    engine::Ref<engine::GameObject> GalaxyMenu;

    void ToggleMainMenus();
    void ToggleGalaxyButtons();
    void ToggleGalaxyMenu();
    void DebugAdd10deallocationpoints();

    // The switch as the readers see it: off without a manager.
    static bool GlobalDebug() {
        const GlobalDebugManager* m = Instance();
        return m && m->globalDebug;
    }
    static bool LocalTimeCheatAllowed() {
        const GlobalDebugManager* m = Instance();
        return m && m->AllowTimeLocalTimecheat;
    }
};
