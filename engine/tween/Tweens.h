#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include <engine/core/Color.h>
#include <engine/core/Vector3.h>
#include <engine/tween/PropertyTween.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/Tween.h>

namespace engine {

class Material;
class Object;
class Renderer;
class SpriteRenderer;
class Transform;

// How a rotation tween turns.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation, never more than 180 degrees
    FastBeyond360,  // through the Euler angles as given, so (0, 720, 0) turns twice
};

// Starting tweens. Every tween runs in the frame's tween phase (after Update and the routines) on scaled
// game time unless told otherwise, and returns a handle for further settings (Tween.h). Tweens of a
// transform are bound to it: they stop when it is destroyed and KillTweensOf(transform) kills them.
// Default ease: OutQuad.
class Tweens {
public:
    // Any value with a getter and a setter. T needs T + T, T - T and T * float.
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
        auto core = std::make_unique<detail::PropertyTween<T>>(std::move(getter), std::move(setter), end);
        core->duration = duration;
        return detail::TweenEngine::Add(std::move(core));
    }
    template <class T>
    static Tween FromTo(std::function<T()> getter, std::function<void(const T&)> setter, T from, T end,
                        float duration) {
        auto core = std::make_unique<detail::PropertyTween<T>>(std::move(getter), std::move(setter), end);
        core->SetFrom(from);
        core->duration = duration;
        return detail::TweenEngine::Add(std::move(core));
    }
    // A float from `from` to `to` handed to `onValue` on every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Transforms: world and local position, rotation (Euler degrees) and local scale.
    static Tween Move(Transform& transform, const Vector3& to, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& to, float duration);
    // Moves the world position by `offset` over the duration, adding to whatever else moves it meanwhile
    // (other MoveBy tweens, the object's own motion) instead of overwriting it.
    static Tween MoveBy(Transform& transform, const Vector3& offset, float duration);
    static Tween Rotate(Transform& transform, const Vector3& eulerTo, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Vector3& eulerTo, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);

    // Colours of anything with a colour getter and setter (renderers, materials, UI graphics build their
    // shortcuts on these). Fade changes only the alpha and leaves the colour's other channels as they are
    // at every step.
    static Tween ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, Color to,
                         float duration);
    static Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                      float duration);

    // Renderers and materials. A sprite renderer's own colour; a colour property of a renderer's own
    // material (made on first use, so renderers that shared the material keep their colour); or a colour
    // property of a material the caller holds (kept alive by the tween; a missing material gives no
    // tween and a warning). Renderer tweens are bound to the renderer.
    static Tween ColorTo(SpriteRenderer& renderer, Color to, float duration);
    static Tween Fade(SpriteRenderer& renderer, float alpha, float duration);
    static Tween MaterialColorTo(Renderer& renderer, Color to, float duration,
                                 std::string_view property = "_Color");
    static Tween MaterialFade(Renderer& renderer, float alpha, float duration,
                              std::string_view property = "_Color");
    static Tween ColorTo(const std::shared_ptr<Material>& material, Color to, float duration,
                         std::string_view property = "_Color");
    static Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration,
                      std::string_view property = "_Color");

    static Sequence MakeSequence();

    // Kills every tween bound to the object; with complete they jump to their end first.
    static int KillTweensOf(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static void KillAll(bool complete = false);
    // Tweens running on their own (a sequence counts as one).
    static int ActiveCount();
};

}  // namespace engine
