/*
 * Shows a string, plain or bound to a translation, as one textured quad plus a quad for each
 * inline sprite. PopulateMesh drives the drawing: KeptLayout supplies lines measured in raster
 * pixels, slot_.Fit settles whether a shared page or a texture of its own holds the texels, and
 * Rasterise runs only if the content, size or place changed. Setters therefore just store their
 * value, and the comparison with layoutKey_ and rasterKey_ finds the difference later. Bindings
 * work apart from this: they rewrite text_ when the localization changes.
 */
#include <engine/ui/Text.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>
#include <engine/render/Sprite.h>
#include <engine/render/Texture.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Font.h>
#include <engine/ui/RectTransform.h>

namespace engine {

namespace {
// Fractions across and down of each alignment.
float AlignX(TextAnchor a) {
    // TextAnchor lists its values row by row, three to a row, and both helpers rely on that order.
    // MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, and 5 / 3 = 1 gives 0.5 down.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AlignY(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return static_cast<float>(row) * 0.5f;
}
}  // namespace

void Text::SetText(std::string text) {
    // Without this the next localization change would overwrite the new text. The parameter is a
    // copy, so passing boundPhrase() works although Unbind clears its source.
    Unbind();
    text_ = std::move(text);
}

void Text::BindPhrase(std::string phrase, std::function<std::string(const std::string&)> format) {
    binding_ = Binding::Phrase;
    bindingSource_ = std::move(phrase);
    bindingFormat_ = std::move(format);
    // The source and format are stored before this point because RefreshBinding reads them
    // straight away.
    Subscribe();
    RefreshBinding();
}

void Text::BindTokens(std::string templateText) {
    binding_ = Binding::Tokens;
    bindingSource_ = std::move(templateText);
    bindingFormat_ = {};
    Subscribe();
    RefreshBinding();
}

// Leaves text_ alone, so the last translation stays on show. A copy carries its original's id in
// subscribedAs_, which does not match its own, and so it has no subscription to remove.
void Text::Unbind() {
    if (subscribedAs_ == id()) Localization::Changed().Unsubscribe(this, &Text::OnLocalizationChanged);
    subscribedAs_ = {};
    binding_ = Binding::None;
    bindingSource_.clear();
    bindingFormat_ = {};
}

void Text::Subscribe() {
    // Binding again while subscribed must not add a second handler, which would translate twice
    // for each change.
    if (subscribedAs_ == id()) return;
    Localization::Changed().Subscribe(this, &Text::OnLocalizationChanged);
    subscribedAs_ = id();
}

void Text::RefreshBinding() {
    if (binding_ == Binding::Phrase) {
        std::string t = Localization::Translate(bindingSource_);
        text_ = bindingFormat_ ? bindingFormat_(t) : std::move(t);
    } else if (binding_ == Binding::Tokens) {
        text_ = Localization::ReplaceTokens(bindingSource_);
    }
}

void Text::OnLocalizationChanged() {
    RefreshBinding();
}

// A copy of a bound text, or one that missed changes while it was off, catches up here.
void Text::OnEnable() {
    if (binding_ == Binding::None) return;
    Subscribe();
    RefreshBinding();
}

void Text::OnDestroy() {
    if (subscribedAs_ == id()) Localization::Changed().Unsubscribe(this, &Text::OnLocalizationChanged);
    subscribedAs_ = {};
    slot_.Release();
    // No raster is 0 wide, since PopulateMesh asks for at least 1 pixel, so a zero size forces a
    // redraw if the text is ever shown again.
    rasterWidth_ = rasterHeight_ = 0;
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
}

std::vector<TextSpan> Text::Spans() const {
    return richText ? RichText::Parse(text_) : RichText::Plain(text_);
}

std::string Text::visibleText() const {
    return richText ? RichText::VisibleText(text_) : text_;
}

// Works in raster pixels, so callers divide by the scale to get canvas units. At scale 1.5, font
// size 14 becomes 21 pixels and a width of 200 units becomes 300. A maxWidth of 0 means no
// wrapping.
TextLayoutResult Text::LayoutAt(float rasterScale, float maxWidthUnits) const {
    TextLayoutSettings s;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * rasterScale)));
    s.bold = fontStyle_ == FontStyle::Bold;
    s.maxWidth = maxWidthUnits > 0.0f ? maxWidthUnits * rasterScale : 0.0f;
    s.lineSpacing = lineSpacing;
    s.spriteAspect = [this](int index) -> float {
        if (index < 0 || index >= static_cast<int>(sprites.size()) || !sprites[static_cast<size_t>(index)]) {
            // A missing sprite takes no width in the line, and PopulateMesh skips it by the same
            // test.
            return 0.0f;
        }
        const Vector2 size = sprites[static_cast<size_t>(index)]->worldSize();
        return size.y > 0.0f ? size.x / size.y : 1.0f;
    };
    return TextLayout::Build(Spans(), s);
}

TextLayoutResult Text::Layout() const {
    const float width = wrapping ? rectTransform().rect().width : 0.0f;
    // At scale 1 raster pixels and canvas units are the same, so the result needs no conversion.
    return LayoutAt(1.0f, width);
}

Vector2 Text::preferredSize() const {
    const TextLayoutResult l = LayoutAt(1.0f, 0.0f);
    return {l.width, l.height};
}

Color32* Text::RasterTarget(int width, int height, int& stride) {
    if (slot_.held()) {
        Texture2D& page = *slot_.page();
        const detail::TextPages::Slot& s = slot_.slot();
        constexpr int g = detail::TextPages::kGutter;
        stride = page.width();
        // The whole slot is cleared, not just width x height: its room can be larger than the
        // text, and remains of an earlier, longer text would otherwise stay in it.
        for (int row = s.y - g; row < s.y + s.height + g; ++row) {
            Color32* line = page.data() + static_cast<size_t>(row) * static_cast<size_t>(stride);
            std::fill(line + (s.x - g), line + (s.x + s.width + g), Color32{0, 0, 0, 0});
        }
        return page.data() + static_cast<size_t>(s.y) * static_cast<size_t>(stride) +
               static_cast<size_t>(s.x);
    }
    // A copy of the text starts out sharing its original's texture; it never draws into that one.
    if (!texture_ || texture_.use_count() > 1) {
        texture_ = std::make_shared<Texture2D>(width, height);
        texture_->SetName("text " + name());
    } else if (texture_->width() != width || texture_->height() != height) {
        texture_->Resize(width, height);
    }
    texture_->Fill(Color32{0, 0, 0, 0});
    stride = width;
    return texture_->data();
}

// Draws the glyphs at their laid out places into the target, clipping whatever falls outside width
// x height. Sprite pieces have no text and are passed over; PopulateMesh adds them as quads. It
// reads the pixel size from rasterKey_, so the caller must set that key first.
void Text::Rasterise(const TextLayoutResult& layout, int width, int height) {
    int stride = 0;
    Color32* pixels = RasterTarget(width, height, stride);
    rasterWidth_ = width;
    rasterHeight_ = height;
    const float alignX = AlignX(alignment);
    for (const auto& line : layout.lines) {
        // Lines are aligned within the raster here, while PopulateMesh aligns the raster within
        // the rect.
        const float lineLeft = (static_cast<float>(width) - line.width) * alignX;
        for (const auto& piece : line.pieces) {
            if (piece.isSpace || piece.text.empty()) continue;
            const auto bmp = Font::Render(piece.text, rasterKey_.pixelSize, piece.bold);
            if (!bmp) continue;
            // Explicit colours are baked in whole; the text's own colour without its alpha, which the
            // vertices carry so that fades never redraw the texture.
            const Color c = piece.hasColor ? piece.color : Color{color.r, color.g, color.b, 1.0f};
            const Color32 c32 = c;
            const int x0 = static_cast<int>(std::lround(lineLeft + piece.x));
            const int y0 = static_cast<int>(std::lround(line.y));
            for (int y = 0; y < bmp->height; ++y) {
                // With a height of 40, layout row 0 lands in texture row 39.
                const int row = height - 1 - (y0 + y);  // texture rows run bottom to top
                if (row < 0 || row >= height) continue;
                for (int x = 0; x < bmp->width; ++x) {
                    const int col = x0 + x;
                    if (col < 0 || col >= width) continue;
                    const uint8_t cov =
                        bmp->coverage[static_cast<size_t>(y) * static_cast<size_t>(bmp->width) +
                                      static_cast<size_t>(x)];
                    if (cov == 0) continue;
                    Color32& px = pixels[static_cast<size_t>(row) * static_cast<size_t>(stride) +
                                         static_cast<size_t>(col)];
                    // Adding 127 rounds to the nearest value: coverage 3 at alpha 128 is 1.51 and
                    // becomes 2, where plain integer division would give 1.
                    const auto a = static_cast<uint8_t>((cov * c32.a + 127) / 255);
                    // Where glyph boxes overlap the stronger alpha wins, so the faint edge of one
                    // letter does not wipe out the body of its neighbour.
                    if (a >= px.a) px = Color32{c32.r, c32.g, c32.b, a};
                }
            }
        }
    }
    if (!slot_.held()) {
        texture_->Apply();
        return;
    }
    // The gutter repeats the edge texels: a filtered read at the quad's edge then gives what clamping at
    // the edge of a texture of its own gave.
    const detail::TextPages::Slot& s = slot_.slot();
    constexpr int g = detail::TextPages::kGutter;
    Texture2D& page = *slot_.page();
    Color32* texels = page.data();
    const auto at = [&](int x, int y) -> Color32& {
        return texels[static_cast<size_t>(s.y + y) * static_cast<size_t>(stride) +
                      static_cast<size_t>(s.x + x)];
    };
    // The sides come first: the loop after this copies rows from -g to width + g, and so fills the
    // corners from the side texels written here.
    for (int y = 0; y < height; ++y) {
        for (int i = 1; i <= g; ++i) {
            at(-i, y) = at(0, y);
            at(width - 1 + i, y) = at(width - 1, y);
        }
    }
    for (int i = 1; i <= g; ++i) {
        for (int x = -g; x < width + g; ++x) {
            at(x, -i) = at(x, 0);
            at(x, height - 1 + i) = at(x, height - 1);
        }
    }
    // Covers the slot's full room and gutter because RasterTarget cleared all of it, beyond the
    // edge of the text too.
    page.ApplyRegion(s.x - g, s.y - g, s.width + 2 * g, s.height + 2 * g);
}

// Colour and alignment are not compared, because they move or recolour pixels without changing any
// line; the raster key holds them instead. The returned reference points at layout_, which the
// next call may overwrite.
const TextLayoutResult& Text::KeptLayout(float rasterScale, float maxWidthUnits) {
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * rasterScale)));
    const float maxWidth = maxWidthUnits > 0.0f ? maxWidthUnits * rasterScale : 0.0f;
    const bool bold = fontStyle_ == FontStyle::Bold;
    LayoutKey& k = layoutKey_;
    bool same = layoutValid_ && k.text == text_ && k.pixelSize == pixelSize && k.maxWidth == maxWidth &&
                k.bold == bold && k.rich == richText && k.lineSpacing == lineSpacing &&
                k.sprites.size() == sprites.size();
    for (size_t i = 0; same && i < sprites.size(); ++i) same = k.sprites[i] == sprites[i].get();
    if (same) return layout_;
    k.text = text_;
    k.pixelSize = pixelSize;
    k.maxWidth = maxWidth;
    k.bold = bold;
    k.rich = richText;
    k.lineSpacing = lineSpacing;
    k.sprites.clear();
    for (const auto& sprite : sprites) k.sprites.push_back(sprite.get());
    layout_ = LayoutAt(rasterScale, maxWidthUnits);
    layoutValid_ = true;
    return layout_;
}

void Text::PopulateMesh(UIMesh& mesh) {
    const Canvas* c = canvas();
    // The floor keeps the divisions by scale below finite when a canvas is scaled to nothing.
    const float scale = std::max(0.01f, c ? c->scaleFactor() : 1.0f);
    const Rect r = rectTransform().rect();
    const float maxWidth = wrapping ? r.width : 0.0f;
    const TextLayoutResult& layout = KeptLayout(scale, maxWidth);
    const bool nothingToShow = std::all_of(layout.lines.begin(), layout.lines.end(),
                                           [](const TextLayoutResult::Line& l) { return l.pieces.empty(); });
    // A text of nothing but spaces ends here too, since the layout trims them; no slot is asked
    // for and no quad is added.
    if (nothingToShow) return;

    // The texture covers the rect, or the text where it runs past the rect.
    const int texW = std::max(1, static_cast<int>(std::ceil(std::max(layout.width, r.width * scale))));
    const int texH = std::max(1, static_cast<int>(std::ceil(layout.height)));
    // Compared field by field: a key built each frame would copy the text.
    const RasterKey& k = rasterKey_;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
    // The alpha of the colour is left out on purpose: it reaches the screen through the vertex
    // colour, so a fade does not count as a change.
    const bool same = k.text == text_ && k.pixelSize == pixelSize && k.maxWidth == maxWidth * scale &&
                      k.alignment == static_cast<int>(alignment) &&
                      k.bold == (fontStyle_ == FontStyle::Bold) && k.rich == richText &&
                      k.lineSpacing == lineSpacing && k.r == color.r && k.g == color.g && k.b == color.b;
    bool redraw = !same || texW != rasterWidth_ || texH != rasterHeight_;
    // Fit has to run before Rasterise, which draws wherever slot_ then points. A moved slot does
    // not hold this text yet, so it is redrawn even if the key matches; without room the text's
    // own texture is used, and drawn if there is none so far.
    switch (slot_.Fit(texW, texH)) {
        case detail::TextPageSlot::Fitted::Kept:
            break;
        case detail::TextPageSlot::Fitted::Moved:
            texture_.reset();
            redraw = true;
            break;
        case detail::TextPageSlot::Fitted::NoRoom:
            redraw = redraw || !texture_;
            break;
    }
    if (redraw) {
        rasterKey_ = RasterKey{text_,
                               pixelSize,
                               maxWidth * scale,
                               static_cast<int>(alignment),
                               fontStyle_ == FontStyle::Bold,
                               richText,
                               lineSpacing,
                               color.r,
                               color.g,
                               color.b};
        Rasterise(layout, texW, texH);
    }

    const float wUnits = static_cast<float>(texW) / scale;
    const float hUnits = static_cast<float>(texH) / scale;
    // Also holds when the raster is wider than the rect: 240 units centred in 200 start 20 left of
    // it. Downwards, 40 units in the middle of 100 start 30 below the top.
    const float left = r.xMin() + (r.width - wUnits) * AlignX(alignment);
    const float top = r.yMax() - (r.height - hUnits) * AlignY(alignment);
    Color vertex = tint();
    vertex.a *= color.a * CanvasGroup::EffectiveAlpha(gameObject());
    if (slot_.held()) {
        const detail::TextPages::Slot& s = slot_.slot();
        const auto pageW = static_cast<float>(slot_.page()->width());
        const auto pageH = static_cast<float>(slot_.page()->height());
        mesh.UseTexture(slot_.page());
        // The UVs span the size of the raster, not the slot's room, so the cleared remainder is
        // not shown.
        mesh.AddQuad(Rect{left, top - hUnits, wUnits, hUnits},
                     Rect{static_cast<float>(s.x) / pageW, static_cast<float>(s.y) / pageH,
                          static_cast<float>(texW) / pageW, static_cast<float>(texH) / pageH},
                     vertex);
    } else {
        mesh.UseTexture(texture_.get());
        mesh.AddQuad(Rect{left, top - hUnits, wUnits, hUnits}, Rect{0, 0, 1, 1}, vertex);
    }

    // Inline sprites on top of the text, each in the box the layout kept for it.
    for (const auto& line : layout.lines) {
        const float lineLeft = (static_cast<float>(texW) - line.width) * AlignX(alignment);
        for (const auto& piece : line.pieces) {
            if (piece.spriteIndex < 0) continue;
            if (piece.spriteIndex >= static_cast<int>(sprites.size()) ||
                !sprites[static_cast<size_t>(piece.spriteIndex)]) {
                // The mesh can be built many times, so the warning is given once per text and not
                // for each missing index.
                if (!warnedMissingSprite_)
                    Log::Warningf("text '{}': no inline sprite {}", name(), piece.spriteIndex);
                warnedMissingSprite_ = true;
                continue;
            }
            const Sprite& sprite = *sprites[static_cast<size_t>(piece.spriteIndex)];
            const float size = static_cast<float>(rasterKey_.pixelSize);
            // Centres the sprite in its line: a size of 20 in a line height of 30 starts 5 below
            // the line's top.
            const float boxTop = line.y + (layout.lineHeight - size) * 0.5f;
            // Layout offsets grow downwards and the canvas upwards, so the rect's lower edge is
            // top minus the far side of the box.
            const Rect area{left + (lineLeft + piece.x) / scale, top - (boxTop + size) / scale,
                            piece.width / scale, size / scale};
            mesh.UseTexture(sprite.texture().get());
            mesh.AddQuad(area, sprite.uv(), vertex);
        }
    }
}

}  // namespace engine
