/*
 * Turns hover, press and selection callbacks into three flags and shows the resulting state as a
 * tint on the target graphic. The callbacks update a flag and call ApplyTransition, which asks
 * currentSelectionState for the one state that wins and takes its colour. The state itself is not
 * stored, so Update can run the same path again and pick up a changed canvas group.
 */
#include <engine/ui/Selectable.h>

#include <engine/ui/CanvasGroup.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Graphic.h>

namespace engine {

// Switching off ends a press and gives up the selection if this object holds it. The hover flag
// stays, so a control switched on again under the pointer can show as highlighted at once.
void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) {
        isPointerDown_ = false;
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == &gameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(gameObject());
}

// The order of the checks is the precedence: a control that is selected, hovered and pressed
// counts as Pressed, and as Selected once the press ends.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    ApplyTransition();
}

// Canvas groups change without telling anyone; the tint follows them every frame.
void Selectable::Update() {
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    targetGraphic->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    isPointerDown_ = true;
    ApplyTransition();
}

// Unlike OnPointerDown this does not ask IsInteractable, so a press ends even if a canvas group
// was switched off meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnSelect(PointerEventData*) {
    hasSelection_ = true;
    ApplyTransition();
}

void Selectable::OnDeselect(PointerEventData*) {
    hasSelection_ = false;
    ApplyTransition();
}

}  // namespace engine
