#pragma once

#include <string>

#include <engine/core/Color.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/tween/Tween.h>

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tween shortcuts for UI targets, on the tween engine: each tween is bound to its target, so it stops when
// the target is destroyed and Tweens::KillTweensOf(target) kills it. Graphic covers images, raw images and
// texts; fades change only the alpha of `color`.
class UITweens {
public:
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween ColorTo(Graphic& graphic, Color to, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // A named float of the graphic's own material (made on the first call, see Graphic::materialForWrite).
    static Tween MaterialFloat(Graphic& graphic, std::string property, float to, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
    static Tween Scale(RectTransform& rect, Vector3 to, float duration);
    static Tween Scale(RectTransform& rect, float to, float duration);
};

}  // namespace engine
