/*
 * Button handlers that open a popup through the UI manager or close the one they sit on.
 */
#include "screens/PopupOpener.h"

#include <engine/core/Log.h>
#include <engine/core/World.h>

#include "ui/UIManager.h"

void PopupOpener::ClickOpenPopup() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenMenu(PopupPrefab.get(), targetLayer);
    } else {
        engine::Log::Error("UIManager missing: the popup does not open");
    }
}

void PopupCloser::ClickCloseButton() {
    // Without a UI manager the popup is still destroyed.
    if (UIManager* ui = UIManager::Instance()) ui->EnableMenuInput(true);
    engine::Destroy(gameObject());
}
