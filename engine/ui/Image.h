#pragma once

#include <memory>

#include <engine/core/Rect.h>
#include <engine/ui/Graphic.h>

namespace engine {

class Sprite;
class Texture;

// A sprite (or a plain colour block without one) stretched over its rect. Filled images show only a part
// of themselves, `fillAmount` of the way along the fill method: bars, timers, the busy circle.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    // Radial fills run clockwise unless this is false.
    bool fillClockwise = true;
    // Keeps the sprite's aspect inside the rect instead of stretching it.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void PopulateMesh(UIMesh& mesh) override;

private:
    void AddRadial(UIMesh& mesh, const Rect& area, const Rect& uv, Color32 color) const;
    float fillAmount_ = 1.0f;
};

// Shows a texture as it is, typically a camera's render texture (ship previews).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void PopulateMesh(UIMesh& mesh) override;
};

}  // namespace engine
