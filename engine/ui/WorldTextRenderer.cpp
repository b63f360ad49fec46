/*
 * Draws one centred line of text in the world as a row of textured quads. SetText only marks the
 * text as changed; Draw lays it out again when the text, raster size, boldness or atlas generation
 * differs from the last layout. Glyph positions are kept in raster pixels and scaled to world
 * units when drawn, so changing fontSize or the transform needs no new layout.
 */
#include <engine/ui/WorldTextRenderer.h>

#include <engine/core/Transform.h>
#include <engine/ui/GlyphAtlas.h>

namespace engine {

void WorldTextRenderer::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    dirty_ = true;
}

void WorldTextRenderer::Layout() {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const uint64_t generation = atlas.generation();
    LayoutOnce();
    // A page that started over in the middle of this text moved its first glyphs: once more then.
    if (atlas.generation() != generation) LayoutOnce();
}

void WorldTextRenderer::LayoutOnce() {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    placed_.clear();
    float pen = 0;
    for (size_t i = 0; i < text_.size();) {
        const auto lead = static_cast<unsigned char>(text_[i]);
        // The first byte of a UTF-8 character gives its length: 0xC3 starts a two-byte one. A
        // stray continuation byte counts as one byte, so the loop always moves forward.
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const GlyphAtlas::Glyph* glyph =
            atlas.Get(std::string_view(text_).substr(i, length), rasterPixelSize, bold);
        i += length;
        if (!glyph) continue;
        // A glyph with no width, such as a blank, adds no quad but still moves the pen.
        if (glyph->width > 0) {
            placed_.push_back(
                {glyph->uv, pen, static_cast<float>(glyph->width), static_cast<float>(glyph->height)});
        }
        pen += static_cast<float>(glyph->advance);
    }
    lineWidth_ = pen;
    lineHeight_ = static_cast<float>(atlas.LineHeight(rasterPixelSize, bold));
    laidOutPixelSize_ = rasterPixelSize;
    laidOutBold_ = bold;
    // A page that started over moved every glyph: the layout's uvs are stale then.
    laidOutAtlas_ = atlas.generation();
    dirty_ = false;
}

Vector2 WorldTextRenderer::size() const {
    // Dividing by the raster size cancels it out: doubling it gives about twice the pixels at half
    // the size each, so the text gets finer but not larger.
    const float unitsPerPixel =
        fontSize * worldUnitsPerPoint / static_cast<float>(rasterPixelSize > 0 ? rasterPixelSize : 1);
    return {lineWidth_ * unitsPerPixel, lineHeight_ * unitsPerPixel};
}

Bounds WorldTextRenderer::bounds() const {
    const Vector3 s = transform().lossyScale();
    const Vector2 sz = size();
    return Bounds(transform().position(), Vector3{sz.x * s.x, sz.y * s.y, 0});
}

void WorldTextRenderer::Draw(DrawList& list) {
    const GlyphAtlas& atlas = GlyphAtlas::Shared();
    // The raster size and boldness are compared here because changing them does not set dirty_.
    if (dirty_ || laidOutPixelSize_ != rasterPixelSize || laidOutBold_ != bold ||
        laidOutAtlas_ != atlas.generation())
        Layout();
    if (placed_.empty() || color.a <= 0.0f || !atlas.page()) return;
    const Vector3 s = transform().lossyScale();
    const float unitsPerPixel = fontSize * worldUnitsPerPoint / static_cast<float>(rasterPixelSize);
    const float sx = unitsPerPixel * s.x;
    const float sy = unitsPerPixel * s.y;
    const Vector3 origin = transform().position();
    // Pen positions start at the left edge, so half the width is taken off to centre the line. In
    // a 100 pixel line, a 10 pixel glyph at pen 0 has its centre at -50 + 0 + 5 = -45.
    const float left = -lineWidth_ * 0.5f;
    const Color32 tint = Color(color.r, color.g, color.b, color.a) * materialColor();
    list.Begin(ResolveTexture(atlas.page()), blendMode(), MakeSortKey(list));
    for (const Placed& p : placed_) {
        const Vector3 center{origin.x + (left + p.x + p.width * 0.5f) * sx, origin.y, origin.z};
        list.AddQuad(center, Vector2{p.width * sx, p.height * sy}, 0.0f, p.uv, tint);
    }
}

}  // namespace engine
