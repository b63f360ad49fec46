/*
 * Edits one line of UTF-8 text from typed characters and key presses, and shows it with a caret
 * mark inside the displayed string. The caret counts characters while the string holds bytes, so
 * each cut or insertion first goes through ByteOffset. ActivateInputField starts an edit and keeps
 * the old text for Escape, Update applies the input of each frame, and EndEdit or OnDeselect
 * finishes and raises onEndEdit. Only Refresh writes to the text component and the placeholder, so
 * it has to follow a change of text, caret or focus.
 */
#include <engine/ui/InputField.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/RichText.h>
#include <engine/ui/Text.h>

namespace engine {

namespace {

// In UTF-8 the bytes after a character's first have the bits 10 at the top. Counting the other
// bytes therefore counts characters.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Control characters never go into a one-line field (a pasted line break, a tab).
std::string Printable(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        // The cast keeps bytes of multi-byte characters, which may be negative as plain char, from
        // passing as control characters.
        if (static_cast<unsigned char>(c) < 0x20u || c == 0x7f) continue;
        out += c;
    }
    return out;
}

// Byte offset of a character index in a UTF-8 text (its size past the end).
size_t ByteOffsetIn(const std::string& text, int character) {
    size_t i = 0;
    for (int n = 0; n < character && i < text.size(); ++n) {
        // Steps over a whole character: in "aéb", index 2 is byte 3 because "é" takes two bytes.
        ++i;
        while (i < text.size() && IsContinuation(text[i])) ++i;
    }
    return i;
}

}  // namespace

// Counts code points, so a letter followed by a separate combining mark counts as two.
int InputField::CharacterCount(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

size_t InputField::ByteOffset(int character) const {
    return ByteOffsetIn(text_, character);
}

void InputField::SetText(std::string text) {
    text = Printable(text);
    if (characterLimit > 0) text.resize(ByteOffsetIn(text, characterLimit));
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = CharacterCount(text_);
    Refresh();
    // Raised last, so a listener finds text, caret and display already updated. One that sets the
    // same text again raises nothing more.
    if (changed) onValueChanged.Raise(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, CharacterCount(text_));
    // Restarting the blink shows the caret at once in its new place.
    blinkStart_ = Time::unscaledTime();
    Refresh();
}

void InputField::ActivateInputField() {
    // A second activation must not overwrite textAtStart_, or Escape would restore a half-edited
    // text.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textAtStart_ = text_;
    caret_ = CharacterCount(text_);
    blinkStart_ = Time::unscaledTime();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit(false);
}

void InputField::EndEdit(bool restore) {
    // Cleared first: if dropping the selection below leads to OnDeselect, that finds no edit in
    // progress and does not raise onEndEdit twice.
    focused_ = false;
    if (restore && text_ != textAtStart_) {
        text_ = textAtStart_;
        onValueChanged.Raise(text_);
    }
    Refresh();
    onEndEdit.Raise(text_);
    // An onEndEdit listener may have selected another object, which must stay selected.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
}

void InputField::Insert(const std::string& typed) {
    std::string add = Printable(typed);
    if (add.empty()) return;
    if (characterLimit > 0) {
        const int room = characterLimit - CharacterCount(text_);
        if (room <= 0) return;
        // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2. The cut
        // falls between characters, never inside one.
        add.resize(ByteOffsetIn(add, room));
    }
    text_.insert(ByteOffset(caret_), add);
    caret_ += CharacterCount(add);
    onValueChanged.Raise(text_);
}

void InputField::Start() {
    Refresh();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // A field that stops being interactable during an edit keeps what was typed.
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    const int before = caret_;
    const std::string old = text_;
    Insert(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
        // Removes all bytes of the character before the caret: in "aé" with the caret at 2, that
        // is two bytes from byte 1.
        const size_t from = ByteOffset(caret_ - 1);
        text_.erase(from, ByteOffset(caret_) - from);
        --caret_;
        onValueChanged.Raise(text_);
    }
    if (Input::GetKeyDown(KeyCode::Delete) && caret_ < CharacterCount(text_)) {
        const size_t from = ByteOffset(caret_);
        text_.erase(from, ByteOffset(caret_ + 1) - from);
        onValueChanged.Raise(text_);
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = std::max(0, caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = std::min(CharacterCount(text_), caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
    if (Input::GetKeyDown(KeyCode::End)) caret_ = CharacterCount(text_);
    // Any edit or move restarts the blink, so the caret stays visible while the user types.
    if (caret_ != before || text_ != old) blinkStart_ = Time::unscaledTime();
    // Checked after the insertion, so characters typed in the same frame belong to the finished
    // text.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        EndEdit(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    Refresh();
}

void InputField::OnDisable() {
    if (focused_) EndEdit(false);
    Selectable::OnDisable();
}

void InputField::OnSelect(PointerEventData* eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* eventData) {
    Selectable::OnDeselect(eventData);
    // The selection is already changing here, so this ends the edit without EndEdit's step of
    // clearing it.
    if (focused_) {
        focused_ = false;
        Refresh();
        onEndEdit.Raise(text_);
    }
}

void InputField::Refresh() {
    if (Text* ph = placeholder.get()) {
        const bool show = text_.empty() && !focused_;
        if (ph->gameObject().activeSelf() != show) ph->gameObject().SetActive(show);
    }
    Text* shown = textComponent.get();
    if (!shown) return;
    // The text is the player's own or another's: shown as written.
    auto escape = [](const std::string& part) {
        return part.empty() ? std::string() : RichText::Escape(part);
    };
    std::string display = escape(text_);
    if (focused_) {
        const float elapsed = Time::unscaledTime() - blinkStart_;
        // The caret shows for the first half of each blink: at a rate of 0.85, about 0.59 seconds
        // on and as long off. A rate of 0 or less keeps it on.
        const bool caretOn = caretBlinkRate <= 0 || std::fmod(elapsed * caretBlinkRate, 1.0f) < 0.5f;
        const size_t at = ByteOffset(caret_);
        // The two halves are escaped separately, so the caret mark cannot land inside an escaped
        // sequence.
        display = escape(text_.substr(0, at)) + (caretOn ? "|" : " ") + escape(text_.substr(at));
    }
    if (shown->text() != display) shown->SetText(display);
}

}  // namespace engine
