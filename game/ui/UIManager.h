#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"

// Interim: the UI manager as far as the player's mover needs it: whether a main menu is open. The UI
// shell replaces this class in place.
class UIManager : public Singleton<UIManager> {
public:
    // The container of the main menus.
    engine::Ref<engine::GameObject> mainMenusContainer;

    // True when any child of the main-menus container is active in the hierarchy.
    bool HasAnyMenuOpen() const;

    // Interim: the parts of the menu input switch and the galaxy screen toggle that the game states call.
    // There is no heads-up display, menu bar or galaxy screen yet: the switch only records the flag, and the
    // toggle logs that the screen is missing.
    bool menuInputDisabled = false;
    void EnableMenuInput(bool playSound);
    void ToggleGalaxyScreen();
};
