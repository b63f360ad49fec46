/*
 * Builds tweens for sprite and material colours by handing the generic ColorTo and Fade a getter
 * and a setter made of small lambdas. The renderer overloads finish with SetTarget, so the tween
 * stops with its renderer and KillTweensOf finds it. The overloads that take a material set no
 * target, so KillTweensOf does not reach their tweens unless the caller adds one.
 */
#include <engine/tween/Tweens.h>

#include <string>

#include <engine/core/Log.h>

#include <engine/render/Material.h>
#include <engine/render/Renderer.h>
#include <engine/render/SpriteRenderer.h>

namespace engine {

// Renderer shortcuts keep raw pointers to the renderer: the tween is bound to it and never runs once it is
// gone. Material shortcuts hold the material itself, so it lives as long as the tween.

Tween Tweens::ColorTo(SpriteRenderer& renderer, Color to, float duration) {
    SpriteRenderer* r = &renderer;
    return ColorTo([r] { return r->color; }, [r](const Color& c) { r->color = c; }, to, duration)
        .SetTarget(renderer);
}

// The lambdas read and write the whole colour, although only an alpha is passed.
Tween Tweens::Fade(SpriteRenderer& renderer, float alpha, float duration) {
    SpriteRenderer* r = &renderer;
    return Fade([r] { return r->color; }, [r](const Color& c) { r->color = c; }, alpha, duration)
        .SetTarget(renderer);
}

Tween Tweens::MaterialColorTo(Renderer& renderer, Color to, float duration, std::string_view property) {
    Renderer* r = &renderer;
    // The lambdas run in later frames, when the characters behind the string_view may be gone, so
    // each keeps its own copy of the name.
    std::string name(property);
    // The material is asked for at every read and write, so the tween works on whatever material()
    // returns at that moment.
    return ColorTo([r, name] { return r->material().GetColor(name); },
                   [r, name](const Color& c) { r->material().SetColor(name, c); }, to, duration)
        .SetTarget(renderer);
}

Tween Tweens::MaterialFade(Renderer& renderer, float alpha, float duration, std::string_view property) {
    Renderer* r = &renderer;
    std::string name(property);
    return Fade([r, name] { return r->material().GetColor(name); },
                [r, name](const Color& c) { r->material().SetColor(name, c); }, alpha, duration)
        .SetTarget(renderer);
}

Tween Tweens::ColorTo(const std::shared_ptr<Material>& material, Color to, float duration,
                      std::string_view property) {
    // The default handle returned here names no tween, so chained calls such as SetEase do nothing
    // and an OnComplete callback never runs.
    if (!material) {
        Log::Warning("colour tween of a missing material: nothing to tween");
        return {};
    }
    std::string name(property);
    return ColorTo([material, name] { return material->GetColor(name); },
                   [material, name](const Color& c) { material->SetColor(name, c); }, to, duration);
}

Tween Tweens::Fade(const std::shared_ptr<Material>& material, float alpha, float duration,
                   std::string_view property) {
    if (!material) {
        Log::Warning("fade of a missing material: nothing to tween");
        return {};
    }
    std::string name(property);
    return Fade([material, name] { return material->GetColor(name); },
                [material, name](const Color& c) { material->SetColor(name, c); }, alpha, duration);
}

}  // namespace engine
