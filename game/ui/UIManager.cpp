#include "ui/UIManager.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>

bool UIManager::HasAnyMenuOpen() const {
    if (!mainMenusContainer) return false;
    for (const engine::Transform* child : mainMenusContainer->transform().children()) {
        if (child->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

void UIManager::EnableMenuInput(bool /*playSound*/) {
    menuInputDisabled = false;
}

void UIManager::ToggleGalaxyScreen() {
    engine::Log::Info("UIManager: no galaxy screen to toggle yet");
}
