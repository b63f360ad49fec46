#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/Text.h>

// Interim: the start screen as far as the sign-in flows use it: the first-time player's choice between a
// new game and retrieving saved progress, the internet-required and no-savegame popups, and the popup that
// says the save game could not be read (with a retry). It hides itself once the data has loaded. The start
// screen with its scene merge, waits, tap and fade-out replaces this class in place.
class StartScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> NewGameButton;
    engine::Ref<engine::GameObject> RetrieveProgressButton;
    engine::Ref<engine::GameObject> InternetRequiredPopup;
    engine::Ref<engine::GameObject> NoSavegamePopup;
    // Shows why the save game could not be read, with a retry button.
    engine::Ref<engine::GameObject> SavegameReadFailedPopup;
    engine::Ref<engine::Text> SavegameReadFailedText;

    // True when nobody is signed in and there is a connection: the two choices are offered.
    bool IsNewUser() const { return isNewUser_; }
    void SetIsNewUser(bool isNewUser);

    void StartNewGameButtonClicked();
    void RetrieveProgressButtonClicked();
    void ShowInternetRequiredPopup();
    void ShowNoSavegamePopup();
    void ClickNoSavegameOkButton();
    void ShowSavegameReadFailedPopup(const std::string& reason);
    void ClickRetryLoadButton();

    void Update() override;

private:
    bool isNewUser_ = false;
    void ShowChoice(bool shown);
};
