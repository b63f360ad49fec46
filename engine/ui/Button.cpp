/*
 * Filters pointer clicks so that only left-button ones on an active, interactable button reach
 * onClick.
 */
#include <engine/ui/Button.h>

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace engine
