/*
 * Carries a menu from creation to closing. Awake blocks the other menus if asked to, the buttons
 * report their answer through closeCallback, and both buttons and a click outside end in
 * CloseMenu. The UIManager does the actual closing, and the block set in Awake is lifted just
 * before it.
 */
#include "ui/MenuBase.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>

#include "data/DataManager.h"
#include "screens/BlendInfoManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

void MenuBase::Awake() {
    if (OtherMenusDisabled) {
        if (UIManager* ui = UIManager::Instance()) ui->DisableMenuInput(true);
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        if (BlendInfoManager* infos = popups->BlendInfoManager.get()) infos->HideBlendinInfos();
    }
}

void MenuBase::ClickOK() {
    // The answer is reported before CloseMenu decides whether it may close, so the callback runs
    // even when the start screen keeps the menu open.
    if (closeCallback) closeCallback(true);
    CloseMenu();
}

void MenuBase::ClickCancel() {
    if (closeCallback) closeCallback(false);
    CloseMenu();
}

void MenuBase::CloseMenu() {
    const DataManager* data = DataManager::Instance();
    if (data && data->startScreenActive) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("UIManager missing: the menu cannot close");
        return;
    }
    // Counterpart of the DisableMenuInput call in Awake; both depend on OtherMenusDisabled, so the
    // flag must not change while the menu is open.
    if (OtherMenusDisabled) ui->EnableMenuInput(true);
    ui->CloseMenu(gameObject());
}

void MenuBase::Update() {
    if (!CloseOnClickOutside) return;
    // Only the top menu listens: a menu above makes this layer's group not interactable.
    const engine::Transform* parent = transform().parent();
    const engine::CanvasGroup* layer =
        parent ? parent->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    // A menu whose parent has no CanvasGroup does not close on outside clicks.
    if (!layer || !layer->interactable) return;
    if (!engine::Input::GetMouseButtonDown(0) || !gameObject().activeSelf()) return;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
    if (!rect) return;
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>(true);
    const engine::Vector3 p = engine::Input::mousePosition();
    // The rectangle is tested in screen space through the canvas's event camera; a click inside it
    // leaves the menu open.
    if (engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, {p.x, p.y},
                                                                   canvas ? canvas->eventCamera() : nullptr))
        return;
    CloseMenu();
}
