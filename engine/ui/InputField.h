#pragma once

#include <string>

#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/ui/Selectable.h>

namespace engine {

class Text;

// A one-line text field. Selecting it (a click, or SetSelectedGameObject) starts editing: typed
// characters (Input::inputString) go in at the caret, Backspace and Delete remove the character before or
// after it, Left, Right, Home and End move it, Return and Escape end the editing (Escape restores the text
// the editing started with). `textComponent` shows the text as written (never read as markup) with a
// blinking caret while editing; `placeholder` shows while the text is empty. Lengths count characters,
// not bytes.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    // 0: no limit.
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks per second
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) and puts the caret at its end; raises onValueChanged on a change.
    void SetText(std::string text);
    bool isFocused() const { return focused_; }
    // In characters from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;

    // The characters of a UTF-8 text.
    static int CharacterCount(const std::string& text);

private:
    void Insert(const std::string& typed);
    void EndEdit(bool restore);
    void Refresh();
    // Byte offset of a character index.
    size_t ByteOffset(int character) const;

    std::string text_;
    std::string textAtStart_;
    int caret_ = 0;
    bool focused_ = false;
    float blinkStart_ = 0;
};

}  // namespace engine
