#pragma once

#include <engine/core/Event.h>
#include <engine/ui/Selectable.h>

namespace engine {

// A control that runs its listeners when clicked (a press and release on it without a drag in between),
// while it is active and interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
