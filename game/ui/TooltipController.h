#pragma once

#include <string>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/PointerEvents.h>
#include <engine/ui/Text.h>

// The small window a TooltipOpener shows: it opens from its control towards the middle of the screen
// region, points at the control with one of four corner arrows, stays for a time that grows with its
// text, fades out and removes itself. A tap on it closes it at once.
class TooltipController : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::GameObject> RightButtomArrow;
    engine::Ref<engine::GameObject> LeftButtomArrow;
    engine::Ref<engine::GameObject> RightTopArrow;
    engine::Ref<engine::GameObject> LeftTopArrow;

    // Seconds the tooltip stays before it fades: one for every 20 characters of the text, plus one.
    static float StayTime(const std::string& description);

    // Shows the translated phrases and places the window next to `anchor`, on the side of `reference`.
    void Setup(const engine::Transform& anchor, const engine::Transform& reference,
               const std::string& descriptionPhrase, const std::string& titlePhrase);
    void OnClick();
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    engine::Routine FadeRoutine(float delay);
    void RemoveAndDestroy();
    engine::Ref<engine::CanvasGroup> group_;
};
