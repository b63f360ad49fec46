#pragma once

#include <string>

#include <engine/assets/Json.h>
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Button.h>
#include <engine/ui/InputField.h>
#include <engine/ui/Text.h>

// The record the test panel writes.
struct TestDataRecord {
    std::string name;
    std::string description;
    int attack = 0;
    int defence = 0;
};

// The sign-in and save test panel of the debug menu: its buttons drive sign-in, the network switch and
// saving, and its submit button writes a test record into the signed-in player's private documents. Built
// only where DebugMode allows the tools, and the write refuses to run otherwise.
class SetTestData : public engine::Component {
public:
    // The collection below which the test record is written: this, the user id, "/private".
    static constexpr const char* kPathPrefix = "player_savegames/";
    // The test record's own document, so a test write never replaces the save game.
    static constexpr const char* kTestDocument = "testdata";

    engine::Ref<engine::InputField> _nameField;
    engine::Ref<engine::InputField> _descriptionField;
    engine::Ref<engine::InputField> _attackField;
    engine::Ref<engine::InputField> _defenceField;
    engine::Ref<engine::Button> _submitButton;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _desc;

    void Start() override;

    void LinkAccountButton();
    void UnlinkAccountButton();
    void LoginAnonymous();
    void LoginGoogleButton();
    void SignOutButton();
    void CheckUser();
    void EnableNetwork();
    void DisableNetwork();
    void ManualUserDataSave();
    void PrintServerTime();
    void ReadData();

    // The submit button's write; false (and logged) when it cannot start.
    bool SubmitTestData();

    // The manager an operation needs is not in the scene: says so instead of doing nothing.
    static void ReportMissing(const char* manager, const char* operation);
};

ENGINE_SERIALIZE(TestDataRecord, name, description, attack, defence)
