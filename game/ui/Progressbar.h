#pragma once

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

// A bar that fills to current / end with the caption "current / end". The caller sets the values and
// asks for a redraw.
class Progressbar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> greenBar;
    engine::Ref<engine::Text> progressText;
    int currentValue = 0;
    int endValue = 0;

    // The fill of current / end; an end of 0 or less fills nothing.
    static float Fraction(int current, int end);

    void Start() override { UpdateSegmentSize(); }
    void UpdateSegmentSize();
};

// A requirement bar of three segments: the part already used, the part a selection would take and the
// rest. A selection that does not fit flashes, and so does the requirement text.
class SegmentBar : public engine::Component {
public:
    // Used, selected, rest.
    engine::Ref<engine::RectTransform> Segment1;
    engine::Ref<engine::RectTransform> Segment2;
    engine::Ref<engine::RectTransform> Segment3;
    engine::Ref<engine::Image> selectedImage;
    engine::Ref<engine::Text> requirementText;
    bool showBars = true;
    float totalAmount = 0.0f;
    float amountUsed = 0.0f;
    float amountSelected = 0.0f;
    bool selectedSegmentisFalshing = false;

    // The segments' borders, as parts of the bar, after the latest redraw.
    float usedFraction() const { return usedFraction_; }
    float selectedEnd() const { return selectedEnd_; }

    void Start() override { UpdateSegmentSize(); }
    void Update() override;
    void UpdateSegmentSize();

private:
    float usedFraction_ = 0.0f;
    float selectedEnd_ = 0.0f;
    float flashPhase_ = 0.0f;
};
