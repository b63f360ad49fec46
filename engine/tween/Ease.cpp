/*
 * Maps a tween's progress in time to its progress in value, and turns eases into names and back.
 * EaseValue settles the end points itself and passes what lies between to a tweeny curve through
 * Run, apart from the linear and the two flash shapes, which it computes directly. EaseFromName
 * and EaseName search the same kNames table, so both directions agree. No state is kept: a result
 * depends on the arguments alone.
 */
#include <engine/tween/Ease.h>

#include <array>
#include <cmath>
#include <utility>

#include <tweeny/easing.h>

namespace engine {

namespace {

// Each tweeny curve is an object of its own type, hence the template. Running it from 0 to 1 makes
// the result the progress itself, which a tween then scales by its own change.
template <class Curve>
float Run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

// A new ease needs a row here and a case in EaseValue, and the size must grow with it: too many
// rows do not compile, too few leave default pairs with an empty text that EaseFromName could
// match.
constexpr std::array<std::pair<Ease, std::string_view>, 33> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},
}};

}  // namespace

// The negated test below also catches NaN, which compares false with everything and so gives 0
// instead of spreading into the tweened value.
float EaseValue(Ease ease, float t) {
    // Exact end points: the exponential curves only come near 0 and 1, and a looping tween must land on
    // its authored values.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
        // t = 0.25 gives about 0.146, t = 0.5 gives 0.5 and t = 0.75 about 0.854.
        case Ease::Flash:
            // Half a cosine wave: equal time spent near both ends, a smooth blink when looped back and forth.
            return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
        // t = 0.5 gives only 0.0625, t = 0.9 about 0.656.
        case Ease::InFlash:
            // Stays near its start for most of the time and snaps over at the end.
            return t * t * t * t;
    }
    // Reached only by a value that is no enumerator, such as a number cast to Ease; it plays as
    // linear.
    return t;
}

// The whole text must match, case included: "OutBounce" is found, "outbounce" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, text] : kNames) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run. An ease without a row
// is reported as "Linear", which is also how EaseValue plays it.
std::string_view EaseName(Ease ease) {
    for (const auto& [e, text] : kNames) {
        if (e == ease) return text;
    }
    return "Linear";
}

}  // namespace engine
