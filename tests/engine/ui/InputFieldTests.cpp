/*
 * Drives one input field with scripted clicks, keys and typed text, and checks its content, caret,
 * focus and callbacks. The fixture builds the field with a text and a placeholder child, and its
 * listeners collect the reported strings in two lists that the tests read afterwards. Scripted
 * input takes effect when a frame runs, so the helpers for keys and text run frames themselves.
 * Text only arrives while the field is being edited, which a click or a direct activation has to
 * start.
 */
#include <string>
#include <vector>

#include <engine/input/Input.h>
#include <engine/ui/InputField.h>
#include <engine/ui/RichText.h>
#include <engine/ui/Text.h>
#include <engine/ui/UITestInput.h>

#include "engine/ui/UITestScene.h"

namespace {

using engine::InputField;
using engine::KeyCode;
using engine::Runtime;
using engine::ScriptedInput;

class InputFieldTest : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::RectTransform* box = MakeRect("Name Field", canvas->transform(), {0, 0}, {300, 60});
        field = box->gameObject().AddComponent<InputField>();
        engine::RectTransform* textRect = MakeRect("Text", *box, {0, 0}, {280, 50}, false);
        field->textComponent = textRect->gameObject().AddComponent<engine::Text>();
        // Both texts lie over the field and are no raycast targets, so a click in the middle hits
        // the field's own box.
        field->textComponent->raycastTarget = false;
        engine::RectTransform* hint = MakeRect("Placeholder", *box, {0, 0}, {280, 50}, false);
        field->placeholder = hint->gameObject().AddComponent<engine::Text>();
        field->placeholder->raycastTarget = false;
        field->placeholder->SetText("Name");
        field->caretBlinkRate = 0;  // a caret that always shows
        field->onValueChanged.AddListener(nullptr, [this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener(nullptr, [this](const std::string& t) { ended.push_back(t); });
        Runtime::RunFrames(1);
    }

    // Press and release get separate frames, so that the same key can be pressed again by the next
    // call and counts as a new press.
    static void Key(KeyCode key) {
        ScriptedInput::PressKey(key);
        Runtime::RunFrames(1);
        ScriptedInput::ReleaseKey(key);
        Runtime::RunFrames(1);
    }
    static void Type(const std::string& text) {
        ScriptedInput::TypeText(text);
        Runtime::RunFrames(1);
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, AClickStartsEditingAndTypedTextGoesInAtTheCaret) {
    Type("ignored");  // not focused: typing goes nowhere
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->gameObject().activeSelf());

    ASSERT_TRUE(engine::UITestInput::Click("Name Field"));
    EXPECT_TRUE(field->isFocused());
    EXPECT_FALSE(field->placeholder->gameObject().activeSelf());
    Type("Pilot");
    EXPECT_EQ(field->text(), "Pilot");
    // The caret is part of the displayed text only; the field's own text never contains it.
    EXPECT_EQ(engine::RichText::VisibleText(field->textComponent->text()), "Pilot|");
    Key(KeyCode::Home);
    Key(KeyCode::RightArrow);
    // The caret stands at 1, behind the P. After the insertion it is at 2, where counting bytes
    // would give 3.
    Type("\xC3\xA9");  // é: two bytes, one character
    EXPECT_EQ(field->text(), "P\xC3\xA9ilot");
    EXPECT_EQ(field->caretPosition(), 2);
    // Backspace removes both bytes of the accented letter and Delete the i behind the caret, which
    // leaves "Plot".
    Key(KeyCode::Backspace);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "Plot");
    Key(KeyCode::End);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Plo");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(engine::RichText::VisibleText(field->textComponent->text()), "Plo");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Plo");
    EXPECT_EQ(changes.back(), "Plo");
    Type("more");
    EXPECT_EQ(field->text(), "Plo");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextTheEditingStartedWith) {
    field->SetText("Start");
    field->ActivateInputField();
    Type("XYZ");
    EXPECT_EQ(field->text(), "StartXYZ");
    // Escape goes back to the text present at activation and reports that text, not the discarded
    // one, as the end of the edit.
    Key(KeyCode::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Start");
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back(), "Start");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndControlCharactersAndMarkupStayOut) {
    field->characterLimit = 4;
    field->ActivateInputField();
    // The newline and the tab are dropped without using up the limit. Then a, b and two accented
    // letters make four characters in six bytes, and the z's no longer fit.
    Type("ab\n\t\xC3\xA9\xC3\xA9zz");
    EXPECT_EQ(field->text(), "ab\xC3\xA9\xC3\xA9");
    EXPECT_EQ(InputField::CharacterCount(field->text()), 4);
    Type("q");
    EXPECT_EQ(field->text(), "ab\xC3\xA9\xC3\xA9");

    // Zero means no limit, so all 11 characters fit.
    field->characterLimit = 0;
    field->SetText("<b>bold</b>");
    EXPECT_EQ(field->text(), "<b>bold</b>");
    // The field shows what was typed, never markup.
    EXPECT_EQ(engine::RichText::VisibleText(field->textComponent->text()), "<b>bold</b>|");
}

TEST_F(InputFieldTest, ADisabledOrNotInteractableFieldDoesNotEdit) {
    field->SetInteractable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    field->SetInteractable(true);
    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    // Only the deactivation ended an edit; the refused activation at the start reported nothing.
    EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
