/*
 * Resolves both managers, the reference point and the layer before it instantiates, so a refused
 * call leaves no object behind. UIMainSub6 holds the new tooltip, and its owner's transform is the
 * anchor handed to Setup.
 */
#include "ui/TooltipOpener.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>

#include "ui/PopupManager.h"
#include "ui/TooltipController.h"
#include "ui/UIManager.h"

void TooltipOpener::OpenToolTip() {
    UIManager* ui = UIManager::Instance();
    PopupManager* popups = PopupManager::Instance();
    if (!ui || !popups) {
        engine::Log::Error("tooltip needs the UIManager and the PopupManager");
        return;
    }
    // The override wins over the UIMain group. With neither, this stays null and the call is
    // refused further down.
    const engine::Transform* reference = nullptr;
    if (ParentCanvasTransformOverride) {
        reference = &ParentCanvasTransformOverride->transform();
    } else if (const engine::CanvasGroup* main = ui->LayerGroup(UILayers::UIMain)) {
        reference = &main->transform();
    }
    const std::string description = engine::Localization::Translate(DescriptionString);
    if (popups->IsToolTipWithDescAlreadyOpen(description)) {
        engine::Log::Info("tooltip already open");
        return;
    }
    engine::CanvasGroup* top = ui->LayerGroup(UILayers::UIMainSub6);
    if (!TooltipPrefab || !top || !reference) {
        engine::Log::Error("tooltip needs its template, the top layer and the main layer");
        return;
    }
    engine::GameObject* tooltip = engine::Instantiate(*TooltipPrefab, &top->transform(), false);
    // Setup takes the phrase names, while the duplicate test above used the translated text. An
    // instance without a controller is still put on the list.
    if (auto* controller = tooltip->GetComponent<TooltipController>())
        controller->Setup(transform(), *reference, DescriptionString, TitleString);
    popups->ToolTipList.emplace_back(tooltip);
}
