#include <engine/ui/GlyphAtlas.h>

#include <string>

#include <engine/core/Runtime.h>
#include <engine/ui/Font.h>

namespace engine {

namespace {

// The code point of the first UTF-8 character and its byte length; a broken sequence counts as one byte.
uint32_t DecodeFirst(std::string_view s, size_t& length) {
    const auto b = static_cast<unsigned char>(s[0]);
    int extra = 0;
    uint32_t cp = b;
    if (b >= 0xF0) {
        extra = 3;
        cp = b & 0x07u;
    } else if (b >= 0xE0) {
        extra = 2;
        cp = b & 0x0Fu;
    } else if (b >= 0xC0) {
        extra = 1;
        cp = b & 0x1Fu;
    }
    if (static_cast<size_t>(extra) >= s.size()) {
        length = 1;
        return b;
    }
    for (int i = 1; i <= extra; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[static_cast<size_t>(i)]) & 0x3Fu);
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

constexpr int kPadding = 1;  // transparent border so bilinear sampling never bleeds between glyphs

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    // Reset hooks run once; the first use after each Reset hooks the next one.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Runtime::AddResetHook([] {
            atlas.Clear();
            hooked = false;
        });
    }
    return atlas;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    ++generation_;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    if (page_) {
        page_->Fill(Color32{255, 255, 255, 0});
        page_->Apply();
    }
}

int GlyphAtlas::LineHeight(int pixelSize, bool bold) {
    return Font::LineHeight(pixelSize, bold);
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > kPageSize || height + 2 * kPadding > kPageSize) return false;
    if (shelfX_ + width + 2 * kPadding > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + 2 * kPadding > kPageSize) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + 2 * kPadding);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(std::string_view character, int pixelSize, bool bold) {
    if (character.empty()) return nullptr;
    size_t length = 1;
    const uint32_t cp = DecodeFirst(character, length);
    const uint64_t key = Key(cp, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (!Font::available()) return nullptr;

    const std::string text(character.substr(0, length));
    Glyph glyph;
    glyph.advance = Font::MeasureWidth(text, pixelSize, bold);
    const auto bitmap = text == " " ? std::nullopt : Font::Render(text, pixelSize, bold);
    if (bitmap && bitmap->width > 0 && bitmap->height > 0) {
        if (!page_) {
            page_ = std::make_shared<Texture2D>(kPageSize, kPageSize);
            page_->SetName("glyph atlas");
            page_->Fill(Color32{255, 255, 255, 0});
        }
        int x = 0, y = 0;
        if (!Place(bitmap->width, bitmap->height, x, y)) {
            // A full page starts over; what is drawn this frame still finds its glyphs again on demand.
            Clear();
            if (!Place(bitmap->width, bitmap->height, x, y)) return nullptr;
        }
        // The bitmap's rows run from the top, the page's from the bottom: the glyph's top row is at the
        // highest page row of its cell.
        Color32* pixels = page_->data();
        for (int row = 0; row < bitmap->height; ++row) {
            const int pageRow = y + bitmap->height - 1 - row;
            for (int col = 0; col < bitmap->width; ++col) {
                const uint8_t cov = bitmap->coverage[static_cast<size_t>(row * bitmap->width + col)];
                pixels[static_cast<size_t>(pageRow) * kPageSize + static_cast<size_t>(x + col)] =
                    Color32{255, 255, 255, cov};
            }
        }
        page_->Apply();
        glyph.width = bitmap->width;
        glyph.height = bitmap->height;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        glyph.uv = Rect{static_cast<float>(x) * inv, static_cast<float>(y) * inv,
                        static_cast<float>(bitmap->width) * inv, static_cast<float>(bitmap->height) * inv};
    }
    ++rasterised_;
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
