/*
 * Shows and hides the start screen's buttons and popups and passes clicks on to FirebaseManager.
 * SetIsNewUser offers or withdraws the two choices together, and a click on either hides both
 * without changing isNewUser_. Unset object references are skipped silently, whereas a missing
 * FirebaseManager is logged with the name of the button. Update polls the data manager and
 * switches the whole object off once loading has finished.
 */
#include "screens/StartScreen.h"

#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>
#include <engine/ui/RichText.h>

#include "data/DataManager.h"
#include "data/FirebaseManager.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

FirebaseManager* Firebase(const char* what) {
    FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) engine::Log::Errorf("FirebaseManager missing: {} does nothing", what);
    return firebase;
}
}  // namespace

void StartScreen::SetIsNewUser(bool isNewUser) {
    isNewUser_ = isNewUser;
    ShowChoice(isNewUser);
}

void StartScreen::ShowChoice(bool shown) {
    SetShown(NewGameButton, shown);
    SetShown(RetrieveProgressButton, shown);
}

void StartScreen::StartNewGameButtonClicked() {
    if (FirebaseManager* firebase = Firebase("the new-game button")) firebase->ClickStartNewGame();
    // Hides both choices even when FirebaseManager is missing; another SetIsNewUser(true) is
    // needed to offer them again.
    ShowChoice(false);
    engine::AudioManager::PlaySound("UIClickSimple");
}

void StartScreen::RetrieveProgressButtonClicked() {
    if (FirebaseManager* firebase = Firebase("the retrieve-progress button"))
        firebase->ClickRetrieveProgress();
    ShowChoice(false);
    engine::AudioManager::PlaySound("UIClickSimple");
}

void StartScreen::ShowInternetRequiredPopup() {
    SetShown(InternetRequiredPopup, true);
}

void StartScreen::ShowNoSavegamePopup() {
    SetShown(NoSavegamePopup, true);
}

void StartScreen::ClickNoSavegameOkButton() {
    SetShown(NoSavegamePopup, false);
}

void StartScreen::ShowSavegameReadFailedPopup(const std::string& reason) {
    if (SavegameReadFailedText) {
        // The reason comes from the store and may hold anything; it is shown as plain text.
        engine::Localization::SetToken("SAVEGAMEREADERROR", engine::RichText::Escape(reason));
        SavegameReadFailedText->SetText(engine::Localization::Translate("SavegameReadFailedText"));
    }
    SetShown(SavegameReadFailedPopup, true);
}

void StartScreen::ClickRetryLoadButton() {
    // Closed before the retry starts, so that a failure reported during the call can open the
    // popup again and is not hidden afterwards.
    SetShown(SavegameReadFailedPopup, false);
    if (FirebaseManager* firebase = Firebase("the retry button")) firebase->RetryLoadUserData();
}

void StartScreen::Update() {
    // The game is there: the screen steps aside (the real one waits for a tap and fades out).
    const DataManager* data = DataManager::Instance();
    if (data && data->InitFinished()) gameObject().SetActive(false);
}
