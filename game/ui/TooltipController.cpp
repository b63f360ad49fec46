/*
 * Runs a tooltip from placement to removal. Setup fills in the translated texts, places the
 * tooltip beside its anchor and starts FadeRoutine, which waits, fades and removes it. A click
 * takes the same way out early, through RemoveAndDestroy, which also strikes it off the
 * PopupManager's list.
 */
#include "ui/TooltipController.h"

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>
#include <engine/ui/RectTransform.h>

#include "ui/PopupManager.h"

namespace {
// Characters as 16-bit text units: what a phone's text counts, so long words in any script count alike.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character tells its length; a byte that fits no pattern is
        // stepped over as one, so the loop always advances.
        const int bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Characters of four bytes lie outside the 16-bit range and take two units.
        units += bytes == 4 ? 2 : 1;
        i += static_cast<size_t>(bytes);
    }
    return units;
}

void Show(const engine::Ref<engine::GameObject>& arrow) {
    if (arrow) arrow->SetActive(true);
}
}  // namespace

float TooltipController::StayTime(const std::string& description) {
    // One second plus one for every 20 units: a text of 40 units stays for 3 seconds before
    // fading.
    return static_cast<float>(Utf16Length(description)) / 20.0f + 1.0f;
}

void TooltipController::Setup(const engine::Transform& anchor, const engine::Transform& reference,
                              const std::string& descriptionPhrase, const std::string& titlePhrase) {
    // Fetched before the coroutine starts, since FadeRoutine works on group_.
    group_ = GetComponent<engine::CanvasGroup>();
    // The time is measured on the translated text, so it varies with the language.
    const std::string description = engine::Localization::Translate(descriptionPhrase);
    StartCoroutine(FadeRoutine(StayTime(description)));
    if (DescText) DescText->SetText(description);
    if (TitleText) {
        if (titlePhrase.empty()) {
            TitleText->gameObject().SetActive(false);
        } else {
            TitleText->gameObject().SetActive(true);
            TitleText->SetText(engine::Localization::Translate(titlePhrase));
        }
    }
    const engine::Vector3 a = anchor.position();
    const engine::Vector3 r = reference.position();
    const bool right = a.x > r.x;
    const bool lower = a.y <= r.y;
    // The pivot is the corner next to the anchor, so the tooltip extends towards the reference. An
    // anchor to the right of and below it gives pivot (1, 0), offset (0.5, 0.5) and
    // RightButtomArrow.
    engine::Vector2 pivot{right ? 1.0f : 0.0f, lower ? 0.0f : 1.0f};
    const engine::Vector2 offset{right ? 0.5f : -0.5f, lower ? 0.5f : -0.5f};
    Show(right ? (lower ? RightButtomArrow : RightTopArrow) : (lower ? LeftButtomArrow : LeftTopArrow));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) rect->SetPivot(pivot);
    transform().SetPosition({a.x + offset.x, a.y + offset.y, transform().position().z});
}

engine::Routine TooltipController::FadeRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Without a CanvasGroup there is no fade, and the tooltip goes as soon as the delay is over.
    while (group_ && group_->alpha > 0.0f) {
        // The fixed step, not the frame time: the fade takes as many frames on every device.
        group_->alpha -= engine::Time::fixedDeltaTime();
        co_await engine::NextFrame{};
    }
    RemoveAndDestroy();
}

void TooltipController::OnClick() {
    RemoveAndDestroy();
}

void TooltipController::OnPointerClick(engine::PointerEventData&) {
    OnClick();
}

void TooltipController::RemoveAndDestroy() {
    // Taken off the list while the object still exists, because RemoveTooltip finds the entry by
    // its address.
    if (PopupManager* popups = PopupManager::Instance()) popups->RemoveTooltip(gameObject());
    engine::Destroy(gameObject());
}
