#include "foundation/SetTestData.h"

#include <engine/core/Log.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/DocumentReference.h>
#include <engine/services/DocumentSnapshot.h>
#include <engine/services/Services.h>

#include "foundation/DebugMode.h"

void SetTestData::ReportMissing(const char* manager, const char* operation) {
    engine::Log::Errorf("SetTestData: {} is not available, {} not done", manager, operation);
}

void SetTestData::Start() {
    if (engine::Button* submit = _submitButton.get())
        submit->onClick.AddListener(this, [this] { SubmitTestData(); });
}

void SetTestData::LinkAccountButton() {
    ReportMissing("FirebaseManager", "LinkWithGoogle");
}
void SetTestData::UnlinkAccountButton() {
    ReportMissing("FirebaseManager", "UnlinkAccount");
}
void SetTestData::LoginAnonymous() {
    ReportMissing("FirebaseManager", "LoginAnonymous");
}
void SetTestData::LoginGoogleButton() {
    ReportMissing("FirebaseManager", "SignInGoogle");
}
void SetTestData::SignOutButton() {
    ReportMissing("FirebaseManager", "SignOut");
}
void SetTestData::CheckUser() {
    ReportMissing("FirebaseManager", "CheckUserInfo");
}
void SetTestData::EnableNetwork() {
    ReportMissing("FirebaseManager", "ReEnableNetworkAsync");
}
void SetTestData::DisableNetwork() {
    ReportMissing("FirebaseManager", "DisableNetwork");
}
void SetTestData::ManualUserDataSave() {
    ReportMissing("DataManager.SavePlayerData", "the manual save");
}
void SetTestData::PrintServerTime() {
    ReportMissing("OnlineManager", "RequesteServerTime");
}
void SetTestData::ReadData() {}

bool SetTestData::SubmitTestData() {
    if (!DebugMode::Enabled()) {
        engine::Log::Error("SetTestData: test writes are off outside the development tools");
        return false;
    }
    const auto& user = engine::services::Services::Auth().CurrentUser();
    if (!user) {
        engine::Log::Error("SetTestData: nobody is signed in, test record not written");
        return false;
    }
    TestDataRecord record;
    if (const engine::InputField* f = _nameField.get()) record.name = f->text();
    if (const engine::InputField* f = _descriptionField.get()) record.description = f->text();
    const std::string collection = std::string(kPathPrefix) + user->userId + "/private";
    engine::services::Services::Database()
        .Collection(collection)
        .Document(kTestDocument)
        .SetAsync(engine::services::ToDocument(record), engine::services::SetOptions::Overwrite(),
                  [ref = engine::Ref<SetTestData>(this)](const engine::services::TaskResult& result) {
                      if (!ref) return;
                      engine::Log::Info("task status: " +
                                        std::string(engine::services::TaskStatusName(result.status)));
                  });
    return true;
}
