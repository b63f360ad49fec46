#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves of the tween engine: how a tween's progress (0 to 1 in time) maps to progress in value.
// The families come from tweeny; Flash and InFlash are our own pulse shapes for blinking texts and
// markers. Authored data names an ease by its enumerator name ("OutBounce").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // A blink: rises and falls symmetrically like a soft pulse, so a back-and-forth loop reads as flashing.
    Flash,
    // A blink that holds near its start and snaps to the end, the sharper "flash in" of prompts and dots.
    InFlash,
};

// Progress in value at time progress t. Every curve passes exactly through (0, 0) and (1, 1);
// elastic and back curves overshoot in between. t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

// The ease with that enumerator name, or nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
