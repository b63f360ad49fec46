/*
 * Opens the info popup for a key and fills it from the matching table entry. Once-only keys are
 * first checked against, and recorded in, the game data; other keys open without it.
 */
#include "screens/InfoPopup.h"

#include <engine/core/Log.h>

#include "data/DataManager.h"
#include "screens/InfoPopupPrefab.h"
#include "ui/UIManager.h"

engine::GameObject* InfoPopup::ShowInfoPopup(InfoPopupKey key, MenuBase::CloseCallback closeCallback) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= InfoPopupKeyCount) {
        engine::Log::Errorf("info popup key {} is outside the table of {} keys", index, InfoPopupKeyCount);
        return nullptr;
    }
    const GenericPopup& entry = popupStatsArray[static_cast<size_t>(index)];
    if (entry.showOnlyOnce) {
        DataManager* data = DataManager::Instance();
        if (!data || !data->gameData) {
            engine::Log::Errorf("once-only info popup {} needs the game data", index);
            return nullptr;
        }
        UDictionaryIntBool& shown = data->gameData->AlreadyShownInfoPopups();
        // The key's presence alone counts as shown; the stored value is not looked at.
        if (shown.ContainsKey(index)) return nullptr;
        shown[index] = true;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("UIManager missing: no info popup");
        return nullptr;
    }
    engine::GameObject* popup = ui->OpenMenu(InfoPopupPrefab.get(), UILayers::None);
    // The leading :: is needed because the member InfoPopupPrefab hides the class of the same
    // name.
    if (auto* prefab = popup ? popup->GetComponent<::InfoPopupPrefab>() : nullptr)
        prefab->Setup(entry, std::move(closeCallback));
    return popup;
}
