/*
 * Ties saving and the idle payout stamp to application events. The subscription made in Start sets
 * the idle income check flag once the user data has loaded; focus and pause changes then act on
 * the data manager directly.
 */
#include "flow/OfflineProgressManager.h"

#include "data/DataManager.h"
#include "foundation/EventManager.h"

void OfflineProgressManager::Start() {
    if (EventManager* events = EventManager::Instance())
        events->UserDataLoaded.Subscribe(this, &OfflineProgressManager::HandleUserDataLoaded);
}

void OfflineProgressManager::OnDestroy() {
    if (EventManager::IsInitialized())
        EventManager::Instance()->UserDataLoaded.Unsubscribe(this,
                                                             &OfflineProgressManager::HandleUserDataLoaded);
    // The override replaces the base version, so the singleton's own clean-up has to be called
    // explicitly.
    Singleton<OfflineProgressManager>::OnDestroy();
}

void OfflineProgressManager::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    // Interim: no idle income is computed yet, so the check finds none to grant.
    if (DataManager* data = DataManager::Instance()) data->SanityCheckWasIdleIncomeChecked = true;
}

void OfflineProgressManager::OnApplicationFocus(bool hasFocus) {
    const bool popupOpen = IdleIncomePopup && IdleIncomePopup->activeSelf();
    if (hasFocus && !popupOpen) return;
    DataManager* data = DataManager::Instance();
    // Before initialisation has finished there is no complete game data to write.
    if (!data || !data->InitFinished() || !data->gameData) return;
    data->SavePlayerData(false);
}

void OfflineProgressManager::OnApplicationPause(bool paused) {
    // Resuming leaves the stamp alone, so it keeps the time of the pause.
    if (!paused) return;
    if (DataManager* data = DataManager::Instance()) data->UpdateLastIdlePayout();
}
