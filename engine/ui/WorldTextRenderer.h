#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Rect.h>
#include <engine/render/Renderer.h>

namespace engine {

// A light text in the world: one line drawn as camera-facing glyph quads over the shared glyph atlas,
// centred on its object and sorted like any renderer (sorting layer and order). Many of them cost one
// batch of quads each and no texture work once their characters have been seen: made for floating
// numbers. The size is in points of `worldUnitsPerPoint` each, times the object's scale.
class WorldTextRenderer : public Renderer {
public:
    Color color = Color::white;
    float fontSize = 8.0f;
    float worldUnitsPerPoint = 0.05f;
    bool bold = true;
    // The size glyphs are rasterised at; every text of one raster size shares its glyphs.
    int rasterPixelSize = 48;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    // The text's width and height in world units at scale 1.
    Vector2 size() const;
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    struct Placed {
        Rect uv;
        float x = 0;  // left edge in raster pixels from the line's start
        float width = 0;
        float height = 0;
    };
    void Layout();
    void LayoutOnce();

    std::string text_;
    std::vector<Placed> placed_;
    float lineWidth_ = 0;
    float lineHeight_ = 0;
    bool dirty_ = true;
    int laidOutPixelSize_ = 0;
    bool laidOutBold_ = false;
    uint64_t laidOutAtlas_ = 0;
};

}  // namespace engine
