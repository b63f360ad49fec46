/*
 * Turns amounts into anchor positions, so the bars stretch with their parent and need no pixel
 * sizes. Both bars are redrawn on Start and then when UpdateSegmentSize is called; changing a
 * value alone moves nothing. SegmentBar also decides during the redraw whether the selection fits,
 * and its Update turns that into a flash.
 */
#include "ui/Progressbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

namespace {
// A segment never reaches the bar's end, so the rest segment always shows a sliver.
constexpr float kMaxFraction = 0.985f;

void SetAnchorsX(engine::RectTransform& rect, float minX, float maxX) {
    rect.SetAnchorMin({minX, rect.anchorMin().y});
    rect.SetAnchorMax({maxX, rect.anchorMax().y});
}
}  // namespace

float Progressbar::Fraction(int current, int end) {
    if (end <= 0) return 0.0f;
    // Converted before dividing, since 3 / 4 as integers would be 0. The result is not capped: 5
    // of 4 gives 1.25.
    return static_cast<float>(current) / static_cast<float>(end);
}

void Progressbar::UpdateSegmentSize() {
    if (progressText) progressText->SetText(std::to_string(currentValue) + " / " + std::to_string(endValue));
    if (greenBar) greenBar->SetAnchorMax({Fraction(currentValue, endValue), greenBar->anchorMax().y});
}

void SegmentBar::UpdateSegmentSize() {
    if (!Segment1) {
        engine::Log::Error("asdfasdfasdf");
        return;
    }
    // Avoids dividing by zero; the tiny total also makes any normal amount count as too much.
    if (totalAmount == 0.0f) totalAmount = 0.0001f;
    for (const auto* segment : {&Segment1, &Segment2, &Segment3}) {
        if (*segment) (*segment)->gameObject().SetActive(showBars);
    }
    usedFraction_ = std::min(amountUsed / totalAmount, kMaxFraction);
    // With a total of 10, 4 used and 3 selected, the borders lie at 0.4 and 0.7; with 8 used and 5
    // selected, the second is held at 0.985.
    selectedEnd_ = std::min((amountUsed + amountSelected) / totalAmount, kMaxFraction);
    SetAnchorsX(*Segment1, Segment1->anchorMin().x, usedFraction_);
    if (Segment2) SetAnchorsX(*Segment2, usedFraction_, selectedEnd_);
    if (Segment3) SetAnchorsX(*Segment3, selectedEnd_, Segment3->anchorMax().x);
    // Compares the raw amounts, because the capped borders no longer tell a full bar from an
    // overfull one. An exact fit does not flash.
    selectedSegmentisFalshing = totalAmount < amountUsed + amountSelected;
}

void SegmentBar::Update() {
    engine::Image* selected = selectedImage.get();
    engine::Text* text = requirementText.get();
    if (!selectedSegmentisFalshing) {
        // Makes the next flash begin at full opacity, since the cosine of 0 is 1.
        flashPhase_ = 0.0f;
        if (selected) selected->color.a = 0.6f;
        if (text) text->color = engine::Color::white;
        return;
    }
    // Swings between 1 and 0; at 0.1 a frame, one cycle takes about 63 frames.
    const float alpha = std::cos(flashPhase_) * 0.5f + 0.5f;
    if (selected) {
        selected->color.a = alpha;
        if (text) text->color = engine::Color(selected->color.r, selected->color.g, selected->color.b, alpha);
    }
    // Per frame, not per second: the flash runs at the frame rate.
    flashPhase_ += 0.1f;
}
