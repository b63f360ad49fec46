/*
 * Carries out the test actions of the debug manager: three pass a menu reference to
 * DebugMenu::ToggleActive, and one adds items through the CollectableManager. None of them reads
 * or changes the debug switches, so they act whatever globalDebug says.
 */
#include "foundation/GlobalDebugManager.h"

#include "data/CollectableManager.h"
#include "foundation/DebugMenu.h"
#include "foundation/RequiredManager.h"

void GlobalDebugManager::ToggleMainMenus() {
    DebugMenu::ToggleActive(MainMenus);
}

void GlobalDebugManager::ToggleGalaxyButtons() {
    DebugMenu::ToggleActive(LevelButtons);
}

void GlobalDebugManager::ToggleGalaxyMenu() {
    DebugMenu::ToggleActive(GalaxyMenu);
}

// Adds ten items of the type numbered kDeallocationPointsType; the cast is needed because the
// header keeps that type as a plain int. When RequireManager returns null, nothing is added.
void GlobalDebugManager::DebugAdd10deallocationpoints() {
    if (CollectableManager* c =
            RequireManager<CollectableManager>("CollectableManager", "GlobalDebugManager"))
        c->AddItemOfType(static_cast<CollectableType>(kDeallocationPointsType), 10);
}
