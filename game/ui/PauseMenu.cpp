/*
 * Links the settings screen to the FirebaseManager for showing and copying the user id and for
 * starting the sign-in; without the manager each action just logs an error.
 */
#include "ui/PauseMenu.h"

#include <engine/core/Log.h>
#include <engine/render/Application.h>

#include "data/FirebaseManager.h"

void PauseMenu::OnEnable() {
    const FirebaseManager* firebase = FirebaseManager::Instance();
    if (!firebase) {
        engine::Log::Error("FirebaseManager missing: the settings screen shows no user id");
        return;
    }
    // Written on enabling only, so an id that changes while the screen is open appears here the
    // next time it is enabled.
    if (UserID) UserID->SetText("UserID: " + firebase->GetUserID());
}

void PauseMenu::CopyIDToClipboard() {
    if (const FirebaseManager* firebase = FirebaseManager::Instance()) {
        engine::Application::SetClipboardText(firebase->GetUserID());
    } else {
        engine::Log::Error("FirebaseManager missing: no user id to copy");
    }
}

void PauseMenu::ClickSignIn() {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        firebase->UserClickedOnSignIn();
    } else {
        engine::Log::Error("FirebaseManager missing: the Google account button does nothing");
    }
}
