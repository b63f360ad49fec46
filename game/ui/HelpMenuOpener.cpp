/*
 * Hooks a button's click to opening the help menu, then tells the opened menu which page to show.
 */
#include "ui/HelpMenuOpener.h"

#include <engine/core/Log.h>
#include <engine/ui/Button.h>

#include "screens/HelpMenu.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

void HelpMenuOpener::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // Needs the button on this same object; without one an error is logged and nothing can be
        // clicked.
        button->onClick.Subscribe(this, &HelpMenuOpener::OpenHelpMenu);
    } else {
        engine::Log::Errorf("HelpMenuOpener on '{}' has no button", gameObject().name());
    }
}

void HelpMenuOpener::OpenHelpMenu() {
    UIManager* ui = UIManager::Instance();
    PopupManager* popups = PopupManager::Instance();
    if (!ui || !popups) {
        engine::Log::Error("help menu needs the UIManager and the PopupManager");
        return;
    }
    engine::GameObject* menu = ui->OpenMenu(popups->HelpMenu.get(), UILayers::None);
    // The page is set only if a menu was opened and carries a HelpMenu.
    if (HelpMenu* help = menu ? menu->GetComponent<HelpMenu>() : nullptr) help->Setup(MenuType);
}
