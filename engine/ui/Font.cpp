/*
 * Measures and rasterises UTF-8 text through SDL_ttf. The public functions get their face from
 * Open, which starts the library on first use and keeps opened faces in one shared cache until
 * CloseAll. Without a usable font, measuring falls back to estimates so that layout still gets
 * sizes, while Render returns nothing.
 */
#include <engine/ui/Font.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>

#include <engine/core/Log.h>

namespace engine {

namespace {

struct FontCache {
    // Remembers the attempt and not its success, so a failed start is logged once and not repeated
    // for each text.
    bool initTried = false;
    bool ready = false;
    bool reportedMissing = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// Bounds that keep a typo'd size from asking FreeType for a gigantic face.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

TTF_Font* Open(int pixelSize, bool bold) {
    FontCache& c = Cache();
    if (!c.initTried) {
        c.initTried = true;
        c.ready = TTF_WasInit() || TTF_Init() == 0;
        if (!c.ready) Log::Errorf("text: the font library did not start: {}", TTF_GetError());
    }
    if (!c.ready) return nullptr;
    // Clamped before the key is made, so sizes 600 and 512 share one face.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? Font::kBoldPath : Font::kRegularPath, pixelSize);
    // The regular face stands in for a missing bold one and is stored under the bold key, so the
    // bold file is not tried again at that size.
    if (!font && bold) font = TTF_OpenFont(Font::kRegularPath, pixelSize);
    if (!font) {
        // A failed open is not cached, so later calls try again, but only the first failure is
        // logged.
        if (!c.reportedMissing) {
            Log::Errorf("text: cannot open the UI font {}: {}", Font::kRegularPath, TTF_GetError());
            c.reportedMissing = true;
        }
        return nullptr;
    }
    c.fonts[key] = font;
    return font;
}

int FallbackWidth(std::string_view text, int pixelSize) {
    int chars = 0;
    for (unsigned char ch : text) {
        if ((ch & 0xC0) != 0x80) ++chars;  // count UTF-8 lead bytes only
    }
    // Assumes 0.6 of the pixel size per code point: five characters at size 20 give 60, even if
    // some of them take several bytes.
    return static_cast<int>(static_cast<float>(chars) * 0.6f * static_cast<float>(pixelSize));
}

}  // namespace

bool Font::available() {
    return Open(16, false) != nullptr;
}

int Font::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* font = Open(pixelSize, bold);
    if (!font) return FallbackWidth(text, pixelSize);
    int w = 0;
    int h = 0;
    // A string_view need not end in a zero byte, which the C function requires, hence the copy.
    const std::string s(text);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return FallbackWidth(text, pixelSize);
    return w;
}

int Font::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Open(pixelSize, bold);
    // The estimate is 1.2 times the size, so 20 gives 24.
    return font ? TTF_FontLineSkip(font) : static_cast<int>(static_cast<float>(pixelSize) * 1.2f);
}

int Font::Ascent(int pixelSize, bool bold) {
    TTF_Font* font = Open(pixelSize, bold);
    return font ? TTF_FontAscent(font) : pixelSize;
}

std::optional<Font::Bitmap> Font::Render(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Open(pixelSize, bold);
    if (!font || text.empty()) return std::nullopt;
    const std::string s(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        Log::Errorf("text: cannot render '{}': {}", s, TTF_GetError());
        return std::nullopt;
    }
    // Converted to a known 32-bit layout so that alpha is always the top byte of a pixel. The text
    // is drawn in opaque white, which leaves the glyph coverage in that alpha.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return std::nullopt;
    Bitmap bmp;
    bmp.width = surface->w;
    bmp.height = surface->h;
    bmp.coverage.resize(static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < bmp.height; ++y) {
        // Rows are stepped by `pitch`, in bytes, because a surface may pad its rows beyond the
        // width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < bmp.width; ++x) {
            // Keeps only alpha: 0x80FFFFFF becomes 128, about half covered.
            bmp.coverage[static_cast<size_t>(y) * static_cast<size_t>(bmp.width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bmp;
}

void Font::CloseAll() {
    FontCache& c = Cache();
    for (auto& [key, font] : c.fonts) TTF_CloseFont(font);
    // Emptied so that no closed face is handed out again; the library stays started, and a later
    // call simply reopens what it needs.
    c.fonts.clear();
}

}  // namespace engine
