/*
 * Opens and closes the shared popups and keeps the list of open tooltips. The end-of-level popups
 * lead on to a new game state through ChangeState, except the wingman variants, which are opened
 * without a callback. The plain failure popup and the overwrite question are scene objects
 * switched with SetActive, so closing them is up to the click handlers here. Tooltips leave the
 * list through RemoveTooltip one at a time or through CleanupTooltips all at once.
 */
#include "ui/PopupManager.h"

#include <memory>

#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>

#include "data/DataManager.h"
#include "data/FirebaseManager.h"
#include "flow/GameManager.h"
#include "flow/GameStates.h"
#include "foundation/EventManager.h"
#include "ui/TooltipController.h"
#include "ui/UIManager.h"

namespace {
// Missing data counts as no wingman, so the plain popups are shown.
bool WingmanIsActive() {
    const DataManager* data = DataManager::Instance();
    return data && data->gameData && data->gameData->WingmanIsActive();
}

// Takes ownership of the state; without a GameManager it is discarded and the game stays in its
// present state.
void ChangeState(std::unique_ptr<GameStateInterface> state) {
    if (GameManager* game = GameManager::Instance()) {
        game->Gamestate().ChangeState(std::move(state));
    } else {
        engine::Log::Error("GameManager missing: the game state does not change");
    }
}
}  // namespace

void PopupManager::ShowVictoryPopup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("UIManager missing: no victory popup");
        return;
    }
    if (WingmanIsActive()) {
        ui->OpenMenu(VictoryPopupWingman.get(), UILayers::None);
        return;
    }
    ui->OpenMenu(VictoryPopup.get(), UILayers::None,
                 [this](bool confirmed) { OnVictoryPopupClosed(confirmed); });
}

void PopupManager::OnVictoryPopupClosed(bool) {
    // The menus are closed before the change, so the reward state does not begin under the victory
    // popup.
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllMenus();
    ChangeState(std::make_unique<ShowRewardState>());
}

void PopupManager::ShowFailedPopup(bool playerDead) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("UIManager missing: no failed popup");
        return;
    }
    // This variant is opened without a description, so playerDead has no influence on it.
    if (WingmanIsActive()) {
        ui->OpenMenu(FailedPopupWingman.get(), UILayers::None);
        return;
    }
    if (failedDesc)
        failedDesc->SetText(
            engine::Localization::Translate(playerDead ? failedPlayerDead : failedEnemycount));
    ui->CloseAllMenus();
    // Menu input stays blocked until ClickContinueFailedPopup gives it back, so another way out of
    // this popup would have to call EnableMenuInput as well.
    ui->DisableMenuInput(true);
    if (FailedPopup) FailedPopup->SetActive(true);
}

void PopupManager::ClickContinueFailedPopup() {
    ChangeState(std::make_unique<InfinitePausedState>(4.0f));
    if (EventManager* hub = EventManager::Instance()) hub->OnSwitchBackToInfiniteLevel();
    if (FailedPopup) FailedPopup->SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->EnableMenuInput(true);
}

void PopupManager::ShowGoogleOverwritePopup() {
    if (!OverwriteGooglePopup) {
        engine::Log::Error("OverwriteGooglePopup missing: the overwrite question is not shown");
        return;
    }
    if (OverwriteGoogleText)
        OverwriteGoogleText->SetText(engine::Localization::Translate("GoogleOverwriteText"));
    OverwriteGooglePopup->SetActive(true);
}

void PopupManager::ClickOverwriteGooglePopup() {
    // The question stays until the sign-in has succeeded, so a failed one can be tried again or cancelled.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        firebase->SignInGoogle(0);
    } else {
        engine::Log::Error("FirebaseManager missing: the overwrite question's confirmation does nothing");
    }
}

void PopupManager::ClickCancelGooglePopup() {
    if (OverwriteGooglePopup) OverwriteGooglePopup->SetActive(false);
}

// Switches off the direct children and leaves the parent itself as it is.
void PopupManager::DisableAllInfiniteInfos() {
    if (!InfiniteBlendInfoParent) return;
    for (engine::Transform* child : InfiniteBlendInfoParent->transform().children())
        child->gameObject().SetActive(false);
}

void PopupManager::CleanupTooltips() {
    for (const engine::Ref<engine::GameObject>& tooltip : ToolTipList) {
        // Destroys the object directly and not through the tooltip's own RemoveAndDestroy, which
        // would erase from ToolTipList while this loop walks it.
        if (tooltip) engine::Destroy(*tooltip);
    }
    ToolTipList.clear();
}

// Compares with the text on display, so the caller must pass the translated description and not
// its phrase name.
bool PopupManager::IsToolTipWithDescAlreadyOpen(const std::string& description) const {
    for (const engine::Ref<engine::GameObject>& tooltip : ToolTipList) {
        if (!tooltip) continue;
        const TooltipController* controller = tooltip->GetComponent<TooltipController>();
        if (controller && controller->DescText && controller->DescText->text() == description) return true;
    }
    return false;
}

// Called by a tooltip just before it destroys itself; entries whose object is already gone are
// dropped in the same pass.
void PopupManager::RemoveTooltip(const engine::GameObject& tooltip) {
    std::erase_if(ToolTipList, [&](const engine::Ref<engine::GameObject>& entry) {
        return !entry || entry.get() == &tooltip;
    });
}
