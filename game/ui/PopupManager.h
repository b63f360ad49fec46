#pragma once

#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/Text.h>

#include "foundation/Singleton.h"
#include "screens/BlendInfoManager.h"
#include "screens/InfoPopup.h"

// Holds the game's shared popups and overlays and runs the popups whose flow is fixed: the end-of-level
// victory and failure popups, the question whether cloud progress may be overwritten, and the list of open
// tooltips that every menu change clears. Popups are not queued: each opens on the spot.
class PopupManager : public Singleton<PopupManager> {
public:
    engine::Ref<engine::GameObject> LockedSkillPopupManager;
    engine::Ref<::BlendInfoManager> BlendInfoManager;
    engine::Ref<InfoPopup> infoPopup;
    // Templates opened through UIManager::OpenMenu.
    engine::Ref<engine::GameObject> VictoryPopup;
    engine::Ref<engine::GameObject> VictoryPopupWingman;
    engine::Ref<engine::GameObject> FailedPopupWingman;
    // A scene object that is switched on and off.
    engine::Ref<engine::GameObject> FailedPopup;
    engine::Ref<engine::GameObject> RewardPopup;
    // Templates that other screens open.
    engine::Ref<engine::GameObject> HelpMenu;
    engine::Ref<engine::GameObject> SupportPopup;
    engine::Ref<engine::GameObject> NoGalaxyDataPopup;
    engine::Ref<engine::GameObject> OverwriteGooglePopup;
    // The question's text: which game it replaces with the account's save ("GoogleOverwriteText").
    engine::Ref<engine::Text> OverwriteGoogleText;
    engine::Ref<engine::GameObject> InfiniteBlendInfoParent;
    engine::Ref<engine::GameObject> GalaxyBlendInfoParent;
    float levelDeclareDelay = 0.0f;
    float levelDeclareStay = 0.0f;
    float levelCompleteInfoDelay = 0.0f;
    float levelCompleteInfoStay = 0.0f;
    engine::Ref<engine::Text> failedDesc;
    // Phrase names of the two failure descriptions.
    std::string failedEnemycount;
    std::string failedPlayerDead;
    // The open tooltips.
    std::vector<engine::Ref<engine::GameObject>> ToolTipList;

    // The wingman variant without callback while a wingman is hired; else the plain popup, whose answer
    // (either) leads to the reward state.
    void ShowVictoryPopup();
    void OnVictoryPopupClosed(bool confirmed);
    void ShowFailedPopup(bool playerDead);
    // Holds the endless mode for 4 seconds, announces the return and gives the input back.
    void ClickContinueFailedPopup();
    void ShowGoogleOverwritePopup();
    void ClickCancelGooglePopup();
    // The question's confirmation: the device signs in as the Google account's user and loads its save.
    void ClickOverwriteGooglePopup();
    void DisableAllInfiniteInfos();
    // Destroys every open tooltip and empties the list.
    void CleanupTooltips();
    // Whether an open tooltip shows exactly this (translated) description.
    bool IsToolTipWithDescAlreadyOpen(const std::string& description) const;
    void RemoveTooltip(const engine::GameObject& tooltip);
};
