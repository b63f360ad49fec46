/*
 * Connects a panel of test buttons to the sign-in, data and online managers, and writes one test
 * record to the document database. The sign-in and network handlers go through WithFirebase, which
 * looks the manager up at each press and logs the operation's name when there is none.
 * SubmitTestData works without those managers: it checks the debug mode, then the signed-in user,
 * and only then starts an asynchronous write whose outcome is just logged.
 */
#include "foundation/SetTestData.h"

#include <engine/core/Log.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/DocumentReference.h>
#include <engine/services/DocumentSnapshot.h>
#include <engine/services/Services.h>

#include "data/DataManager.h"
#include "data/FirebaseManager.h"
#include "data/OnlineManager.h"
#include "foundation/DebugMode.h"

// Static and public so that the free function WithFirebase can call it without a panel object.
void SetTestData::ReportMissing(const char* manager, const char* operation) {
    engine::Log::Errorf("SetTestData: {} is not available, {} not done", manager, operation);
}

void SetTestData::Start() {
    // Only the submit button is hooked up here, and a panel without one starts normally. The
    // listener drops SubmitTestData's result, so a refused write shows up in the log alone.
    if (engine::Button* submit = _submitButton.get())
        submit->onClick.AddListener(this, [this] { SubmitTestData(); });
}

namespace {
// The panel's buttons drive the sign-in manager directly; a scene without it is named in the log.
template <class Action>
void WithFirebase(const char* operation, Action action) {
    // The action runs at once, within this call, so the reference it gets need not outlive the
    // lookup.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        action(*firebase);
    } else {
        SetTestData::ReportMissing("FirebaseManager", operation);
    }
}
}  // namespace

void SetTestData::LinkAccountButton() {
    // The string serves only the log message; the lambda decides what is called, so the two must
    // be changed together.
    WithFirebase("LinkWithGoogle", [](FirebaseManager& f) { f.LinkWithGoogle(); });
}
void SetTestData::UnlinkAccountButton() {
    WithFirebase("UnlinkAccount", [](FirebaseManager& f) { f.UnlinkAccount(); });
}
void SetTestData::LoginAnonymous() {
    WithFirebase("LoginAnonymous", [](FirebaseManager& f) { f.LoginAnonymous(); });
}
void SetTestData::LoginGoogleButton() {
    WithFirebase("SignInGoogle", [](FirebaseManager& f) { f.SignInGoogle(0); });
}
void SetTestData::SignOutButton() {
    WithFirebase("SignOut", [](FirebaseManager& f) { f.SignOut(); });
}
void SetTestData::CheckUser() {
    WithFirebase("CheckUserInfo", [](FirebaseManager& f) { f.CheckUserInfo(); });
}
void SetTestData::EnableNetwork() {
    WithFirebase("ReEnableNetworkAsync", [](FirebaseManager& f) { f.ReEnableNetworkAsync(); });
}
void SetTestData::DisableNetwork() {
    WithFirebase("DisableNetwork", [](FirebaseManager& f) { f.DisableNetwork(); });
}
void SetTestData::ManualUserDataSave() {
    if (DataManager* data = DataManager::Instance()) {
        data->SavePlayerData(false);
    } else {
        ReportMissing("DataManager.SavePlayerData", "the manual save");
    }
}
void SetTestData::PrintServerTime() {
    if (OnlineManager* online = OnlineManager::Instance()) {
        // The manager supplies the routine, but it is started on this component.
        StartCoroutine(online->RequesteServerTime());
    } else {
        ReportMissing("OnlineManager", "RequesteServerTime");
    }
}
void SetTestData::ReadData() {}

bool SetTestData::SubmitTestData() {
    // Tested before the sign-in and database services are touched, so a refused call has no effect
    // beyond its log entry.
    if (!DebugMode::Enabled()) {
        engine::Log::Error("SetTestData: test writes are off outside the development tools");
        return false;
    }
    // The user id is part of the collection path below, so without a user there is nowhere to
    // write.
    const auto& user = engine::services::Services::Auth().CurrentUser();
    if (!user) {
        engine::Log::Error("SetTestData: nobody is signed in, test record not written");
        return false;
    }
    TestDataRecord record;
    // A field that is not set leaves its string empty and does not stop the write.
    if (const engine::InputField* f = _nameField.get()) record.name = f->text();
    if (const engine::InputField* f = _descriptionField.get()) record.description = f->text();
    // For the user id "abc" this gives "player_savegames/abc/private", and the record becomes the
    // document "testdata" in it.
    const std::string collection = std::string(kPathPrefix) + user->userId + "/private";
    engine::services::Services::Database()
        .Collection(collection)
        .Document(kTestDocument)
        .SetAsync(engine::services::ToDocument(record), engine::services::SetOptions::Overwrite(),
                  [ref = engine::Ref<SetTestData>(this)](const engine::services::TaskResult& result) {
                      // The panel may be destroyed before the write finishes; the handle is then
                      // empty and the result goes unlogged.
                      if (!ref) return;
                      engine::Log::Info("task status: " +
                                        std::string(engine::services::TaskStatusName(result.status)));
                  });
    // True means the write was started, not that it succeeded: the status arrives later in the
    // callback.
    return true;
}
