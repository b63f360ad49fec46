/*
 * Builds tweens that read and write one property of a UI object through a getter and setter pair.
 * Those made here from such a pair are bound to the object with SetTarget, which the captured
 * plain pointers depend on; the scale tweens are handed to the general transform version.
 */
#include <engine/ui/UITweens.h>

#include <engine/render/Material.h>
#include <engine/tween/Tweens.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectTransform.h>

namespace engine {

// The getters and setters hold plain pointers: a tween bound to its target never runs after the target
// is gone.
Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::Fade([g] { return g->color; }, [g](const Color& c) { g->color = c; }, alpha, duration)
        .SetTarget(graphic);
}

Tween UITweens::ColorTo(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Tweens::ColorTo([g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, duration)
        .SetTarget(graphic);
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    // The group's alpha is a plain float rather than part of a colour, so the generic float tween
    // is used.
    return Tweens::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration)
        .SetTarget(group);
}

Tween UITweens::MaterialFloat(Graphic& graphic, std::string property, float to, float duration) {
    Graphic* g = &graphic;
    // Called up front so that the graphic has its own material as soon as the tween is made, not
    // first when it runs.
    g->materialForWrite();
    // The material is fetched anew at each read and write instead of being held by pointer. The
    // property name is captured by copy because the parameter is gone once this call returns.
    return Tweens::To<float>([g, property] { return g->materialForWrite().GetFloat(property); },
                             [g, property](const float& v) { g->materialForWrite().SetFloat(property, v); },
                             to, duration)
        .SetTarget(graphic);
}

Tween UITweens::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To<Vector2>([r] { return r->anchoredPosition(); },
                               [r](const Vector2& p) { r->SetAnchoredPosition(p); }, to, duration)
        .SetTarget(rect);
}

Tween UITweens::Scale(RectTransform& rect, Vector3 to, float duration) {
    return Tweens::Scale(rect, to, duration);
}

Tween UITweens::Scale(RectTransform& rect, float to, float duration) {
    return Tweens::Scale(rect, to, duration);
}

}  // namespace engine
