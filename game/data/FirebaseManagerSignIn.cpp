// FirebaseManager's Google sign-in, linking, unlinking and debug operations.
#include <string>

#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/GoogleSignIn.h>
#include <engine/ui/RichText.h>

#include "data/DataManager.h"
#include "data/FirebaseManager.h"
#include "screens/InfoPopup.h"
#include "screens/StartScreen.h"
#include "ui/PopupManager.h"

namespace {

using engine::services::AuthUser;
using engine::services::GoogleSignInAccount;
using engine::services::TaskValue;

// ShowInfoPopup casts these keys to InfoPopupKey without a range test, so they have to match that
// enum's values.
constexpr int kInfoPopupNoInternet = 14;
constexpr int kInfoPopupAccountLinked = 15;

// What a failed or cancelled Google sign-in logs; true when it went well.
bool GoogleAccountArrived(const TaskValue<GoogleSignInAccount>& result) {
    // Callers may read result.value only after a true result. The error text is logged for a fault
    // alone, a cancel has a fixed line.
    if (result.IsFaulted()) {
        engine::Log::Error("sign in Fault");
        engine::Log::Error(result.error);
        return false;
    }
    if (result.IsCancelled()) {
        engine::Log::Error("Login canceled");
        return false;
    }
    return true;
}

}  // namespace

// Runs before each SignInAsync in SignInGoogle and LinkWithGoogle, so both ask Google for the same
// things.
void FirebaseManager::ConfigureGoogleSignIn() {
    googleConfiguration_.webClientId = GoogleWebAPI;
    googleConfiguration_.useGameSignIn = false;
    // The email names the account in the overwrite question.
    googleConfiguration_.requestEmail = true;
    // Both credential steps are built from the id token; without this request there would be
    // nothing to hand to Auth.
    googleConfiguration_.requestIdToken = true;
    GoogleSignIn->SetConfiguration(googleConfiguration_);
}

// First step of a chain: Google account, then OnGoogleAccountForLogin, then
// OnSignedInWithCredential. The mode is kept in a member because the last step reads it long after
// this call has returned: 0 hides the overwrite question, 1 clears the new-user flag, another
// value does neither.
void FirebaseManager::SignInGoogle(int mode) {
    googleLoginMode = mode;
    ConfigureGoogleSignIn();
    engine::Ref<FirebaseManager> self(this);
    // The answer can arrive after the clients have been shut down, so the handler tests self and
    // ClientsAlive before it touches Auth. The other handlers that capture self in the sign-in and
    // link steps do the same.
    GoogleSignIn->SignInAsync([self](const TaskValue<GoogleSignInAccount>& result) {
        if (self && self->ClientsAlive()) self->OnGoogleAccountForLogin(result);
    });
}

// The way out of every login step that failed or was cancelled. It does nothing in a mode other
// than 1, or while a user is signed in, since the game can then go on with that user.
void FirebaseManager::OfferChoiceAgain() {
    // A retrieve-progress sign-in that did not go through must not leave the first start without a way on.
    if (googleLoginMode != 1 || Auth->CurrentUser()) return;
    if (StartScreen) {
        StartScreen->SetIsNewUser(true);
    } else {
        engine::Log::Error(
            "StartScreen missing: the new game and retrieve progress choice is not offered again");
    }
}

// Trades the Google account for an Auth user. Only the id token is passed on; the account's name
// and email are not kept here, unlike in OnGoogleAccountForLink.
void FirebaseManager::OnGoogleAccountForLogin(const TaskValue<GoogleSignInAccount>& result) {
    if (!GoogleAccountArrived(result)) {
        OfferChoiceAgain();
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    Auth->SignInWithCredentialAsync(engine::services::Credential::Google(result.value.idToken),
                                    [self](const TaskValue<AuthUser>& signedIn) {
                                        if (self && self->ClientsAlive())
                                            self->OnSignedInWithCredential(signedIn);
                                    });
}

// Last login step. Until it reaches the success path, neither the popup nor the new-user flag is
// touched, so a failed attempt leaves the overwrite question open for another try.
void FirebaseManager::OnSignedInWithCredential(const TaskValue<AuthUser>& result) {
    if (result.IsCancelled()) {
        engine::Log::Error("SignInWithCredential was canceled.");
        OfferChoiceAgain();
        return;
    }
    if (result.IsFaulted()) {
        engine::Log::Error("SignInWithCredentailAsync encountered and error: " + result.error);
        OfferChoiceAgain();
        return;
    }
    // Whether this or the client's state-changed event comes first, the user change is decided (and the
    // save game downloaded) once.
    AdoptSignedInUser(result.value);
    engine::Log::Infof("SignInWithCredentail succeeded user: {0} ({1})", result.value.displayName,
                       result.value.userId);
    if (googleLoginMode == 0) {
        // The cancel action serves to close the popup here: by now the sign-in has gone through.
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->ClickCancelGooglePopup();
        } else {
            engine::Log::Error("PopupManager missing: the overwrite question is not hidden");
        }
    } else if (googleLoginMode == 1) {
        if (StartScreen) {
            StartScreen->SetIsNewUser(false);
        } else {
            engine::Log::Error("StartScreen missing: the new-user flag is not cleared");
        }
    }
}

// Chooses between linking and a notice. An anonymous user gets a Google credential added to the
// existing user instead of signing in as another one; a user who is not anonymous is told that the
// account is linked.
void FirebaseManager::UserClickedOnSignIn() {
    CheckInternet([this](bool online) {
        if (!online) {
            ShowInfoPopup(kInfoPopupNoInternet);
            return;
        }
        // Read inside the callback, so the choice rests on the user present when the connection
        // check answers.
        if (!signedInUser) {
            engine::Log::Error("nobody is signed in: there is no user to link a Google account to");
            return;
        }
        if (signedInUser->isAnonymous) {
            LinkWithGoogle();
        } else {
            ShowInfoPopup(kInfoPopupAccountLinked);
        }
    });
}

// Asks for a Google account as SignInGoogle does, but sends it to the link handlers and leaves
// googleLoginMode as it was.
void FirebaseManager::LinkWithGoogle() {
    ConfigureGoogleSignIn();
    engine::Ref<FirebaseManager> self(this);
    GoogleSignIn->SignInAsync([self](const TaskValue<GoogleSignInAccount>& result) {
        if (self && self->ClientsAlive()) self->OnGoogleAccountForLink(result);
    });
}

void FirebaseManager::OnGoogleAccountForLink(const TaskValue<GoogleSignInAccount>& result) {
    // Stopping is enough here: no login was under way, so there is no first-start choice to offer
    // again.
    if (!GoogleAccountArrived(result)) return;
    // Stored before the link starts, because ShowOverwriteQuestion needs the name if the link
    // fails. An account with an empty email and the display name "Pilot7" is shown as "Pilot7".
    googleAccountName_ = result.value.email.empty() ? result.value.displayName : result.value.email;
    engine::Ref<FirebaseManager> self(this);
    Auth->LinkWithCredentialAsync(engine::services::Credential::Google(result.value.idToken),
                                  [self](const TaskValue<AuthUser>& linked) {
                                      if (self && self->ClientsAlive()) self->OnLinkedWithCredential(linked);
                                  });
}

// A cancel ends quietly and a fault leads to the overwrite question. On success the user is
// adopted before the popup reports the link.
void FirebaseManager::OnLinkedWithCredential(const TaskValue<AuthUser>& result) {
    if (result.IsCancelled()) {
        engine::Log::Error("LinkWithCredentialAsync was canceled.");
        return;
    }
    if (result.IsFaulted()) {
        engine::Log::Error("LinkWithCredentialAsync encountered an error: " + result.error);
        // Nothing is written here: the account's save stays as stored until the player chooses.
        ShowOverwriteQuestion();
        return;
    }
    engine::Log::Infof("Credentials successfully linked to Firebase user: {0} ({1})",
                       result.value.displayName, result.value.userId);
    AdoptSignedInUser(result.value);
    ShowInfoPopup(kInfoPopupAccountLinked);
}

// Fills in the two text tokens and then opens the popup. The tokens come first so that the text
// can pick them up when it is shown.
void FirebaseManager::ShowOverwriteQuestion() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        engine::Log::Error("PopupManager missing: the overwrite question is not shown");
        return;
    }
    // The question names what it replaces: the game on this device, by its stage.
    const DataManager* data = DataManager::Instance();
    // Without a DataManager or a loaded save the stage is given as 0, and the question still
    // appears.
    const long long stage = data && data->gameData ? data->gameData->InfiniteLevelIndex() : 0;
    // The name comes from outside the game; escaping keeps markup characters in it from being read
    // as rich text.
    engine::Localization::SetToken("GOOGLEACCOUNT", engine::RichText::Escape(googleAccountName_));
    engine::Localization::SetToken("DEVICESTAGE", stage);
    popups->ShowGoogleOverwritePopup();
}

// Both the manager and its InfoPopup can be missing, for instance between screens; the key is then
// logged and the request is dropped, not queued.
void FirebaseManager::ShowInfoPopup(int key) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->infoPopup) {
        engine::Log::Errorf("PopupManager or its InfoPopup missing: info popup {} is not shown", key);
        return;
    }
    popups->infoPopup->ShowInfoPopup(static_cast<InfoPopupKey>(key));
}

void FirebaseManager::SignOut() {
    const auto& user = Auth->CurrentUser();
    // The id is logged before Auth->SignOut, while the user can still be read. With nobody signed
    // in the line ends in an empty id and nothing else happens.
    engine::Log::Info("signing out user ID: " + (user ? user->userId : std::string()));
    if (user) Auth->SignOut();
}

// Sends one request per provider without waiting for the one before, so a failure of one does not
// hold back the others.
void FirebaseManager::UnlinkAccount() {
    const auto& user = Auth->CurrentUser();
    if (!user) {
        engine::Log::Error("currentuser is null");
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    for (const auto& provider : user->providers) {
        engine::Log::Info("try to unlink providerID: " + provider.providerId);
        Auth->UnlinkAsync(provider.providerId, [self](const TaskValue<AuthUser>& result) {
            if (self && self->ClientsAlive()) self->OnUnlinked(result);
        });
    }
}

// After a successful unlink the changed user is adopted first, then the Google account choice
// opens at once so that a new account can be linked.
void FirebaseManager::OnUnlinked(const TaskValue<AuthUser>& result) {
    if (result.IsCancelled()) {
        engine::Log::Error("UnlinkAsync was canceled.");
        return;
    }
    if (result.IsFaulted()) {
        engine::Log::Error("UnlinkAsync encountered an error: " + result.error);
        return;
    }
    engine::Log::Infof("Credentials successfully unlinked from user: {0} ({1})", result.value.displayName,
                       result.value.userId);
    AdoptSignedInUser(result.value);
    LinkWithGoogle();
}

// Changes nothing: one log line for the user and one for each provider, so a user without
// providers gives a single line.
void FirebaseManager::CheckUserInfo() {
    const auto& user = Auth->CurrentUser();
    if (!user) {
        engine::Log::Error("currentuser is null");
        return;
    }
    engine::Log::Infof("currentuserinfo userID: {0}, displayname: {1}, email: {2}, IsAnonymous {3}",
                       user->userId, user->displayName, user->email, user->isAnonymous ? "True" : "False");
    for (const auto& provider : user->providers) {
        engine::Log::Infof("Infos for provider: {0} userID: {1}, displayname: {2}, email: {3}",
                           provider.providerId, provider.uid, provider.displayName, provider.email);
    }
}

// Stays in force until ReEnableNetworkAsync is called; nothing in these two methods restores the
// network by itself.
void FirebaseManager::DisableNetwork() {
    if (!FirestoreDB) {
        engine::Log::Error("there is no database to take off line");
        return;
    }
    FirestoreDB->DisableNetworkAsync([](const engine::services::TaskResult&) { engine::Log::Info("asdf"); });
}

void FirebaseManager::ReEnableNetworkAsync() {
    if (!FirestoreDB) {
        engine::Log::Error("there is no database to take on line");
        return;
    }
    FirestoreDB->EnableNetworkAsync([](const engine::services::TaskResult&) { engine::Log::Info("asdf"); });
}
