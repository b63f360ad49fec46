#include <engine/render/detail/GpuSpriteImages.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>
#include <engine/render/Texture.h>

namespace engine::detail {

namespace {

// One channel of a texel, as a number.
float Channel(Color32 c, int k) {
    return static_cast<float>(k == 0 ? c.a : k == 1 ? c.r : k == 2 ? c.g : c.b);
}

}  // namespace

void FilterAsTheDevice(const MagnifiedQuad& quad, const Texture2D& texture, std::vector<uint32_t>& out) {
    // What the device's bilinear filter reads at each pixel centre of the quad laid on whole pixels: the
    // four texels around the sample point, the texture's edge repeated beyond it, neighbours in the atlas
    // (its transparent padding) included, so edges fade out as they do when the device filters them.
    const int texW = texture.width(), texH = texture.height();
    const int w = quad.width, h = quad.height;
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const Color32* texels = texture.data();
    auto texel = [&](int x, int rowFromTop) {
        x = std::clamp(x, 0, texW - 1);
        rowFromTop = std::clamp(rowFromTop, 0, texH - 1);
        return texels[static_cast<size_t>(texH - 1 - rowFromTop) * texW + x];
    };
    for (int py = 0; py < h; ++py) {
        const float v = quad.vTop + (quad.vBottom - quad.vTop) * (static_cast<float>(py) + 0.5f) / h;
        const float t = v * static_cast<float>(texH) - 0.5f;
        const int t0 = static_cast<int>(std::floor(t));
        const float ft = t - static_cast<float>(t0);
        for (int px = 0; px < w; ++px) {
            const float u = quad.uLeft + (quad.uRight - quad.uLeft) * (static_cast<float>(px) + 0.5f) / w;
            const float s = u * static_cast<float>(texW) - 0.5f;
            const int s0 = static_cast<int>(std::floor(s));
            const float fs = s - static_cast<float>(s0);
            const Color32 c00 = texel(s0, t0), c10 = texel(s0 + 1, t0);
            const Color32 c01 = texel(s0, t0 + 1), c11 = texel(s0 + 1, t0 + 1);
            uint32_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const float top = Channel(c00, k) + (Channel(c10, k) - Channel(c00, k)) * fs;
                const float bottom = Channel(c01, k) + (Channel(c11, k) - Channel(c01, k)) * fs;
                const auto value =
                    static_cast<uint32_t>(std::lround(std::clamp(top + (bottom - top) * ft, 0.0f, 255.0f)));
                word |= value << (24 - 8 * k);
            }
            out[static_cast<size_t>(py) * w + px] = word;
        }
    }
}

SDL_Texture* GpuSpriteImages::Find(const DrawVertex* v, const Texture2D& texture, DrawVertex (&onImage)[4]) {
    if (!renderer_ || texture.filterMode == FilterMode::Point) return nullptr;
    MagnifiedQuad quad;
    if (!FindMagnifiedQuad(v, texture.width(), texture.height(), quad)) return nullptr;
    // Bullets and sparks, drawn by the thousand; a large sprite (the ship) keeps the filter's sub-pixel
    // glide, since on whole pixels its slow moves would show as steps.
    if (quad.width > kMaxSide || quad.height > kMaxSide) return nullptr;
    const uint64_t serial = texture.serial();
    auto same = [&](const Entry& e) {
        return e.texture == serial && e.quad.width == quad.width && e.quad.height == quad.height &&
               e.quad.uLeft == quad.uLeft && e.quad.uRight == quad.uRight && e.quad.vTop == quad.vTop &&
               e.quad.vBottom == quad.vBottom;
    };
    if (last_ >= entries_.size() || !same(entries_[last_])) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), same);
        if (it == entries_.end()) {
            // Full: drawn as it is until the next frame makes room.
            if (entries_.size() >= kMaxEntries) return nullptr;
            Entry& made = entries_.emplace_back();
            made.texture = serial;
            made.version = texture.version() + 1;  // not made yet
            made.quad = quad;
            last_ = entries_.size() - 1;
        } else {
            last_ = static_cast<size_t>(it - entries_.begin());
        }
    }
    Entry& entry = entries_[last_];
    if (entry.version != texture.version()) {
        // Made once per version, whether or not the device takes it.
        entry.version = texture.version();
        if (!Make(entry, texture)) return nullptr;
    }
    if (!entry.image) return nullptr;
    const auto x0 = static_cast<float>(quad.x), y0 = static_cast<float>(quad.y);
    const float x1 = x0 + static_cast<float>(quad.width), y1 = y0 + static_cast<float>(quad.height);
    const Color32 c = v[0].color;
    onImage[0] = {x0, y1, c, 0, 1};
    onImage[1] = {x1, y1, c, 1, 1};
    onImage[2] = {x1, y0, c, 1, 0};
    onImage[3] = {x0, y0, c, 0, 0};
    return entry.image;
}

bool GpuSpriteImages::Make(Entry& entry, const Texture2D& texture) {
    const MagnifiedQuad& q = entry.quad;
    FilterAsTheDevice(q, texture, pixels_);
    if (!entry.image) {
        entry.image = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        q.width, q.height);
        if (!entry.image) {
            Log::Errorf("cannot create a {}x{} sprite image of '{}': {}", q.width, q.height, texture.name(),
                        SDL_GetError());
            return false;
        }
        // The image is the sprite at its drawn size: texel for pixel, nothing left to filter.
        SDL_SetTextureScaleMode(entry.image, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(entry.image, nullptr, pixels_.data(), q.width * 4);
    return true;
}

void GpuSpriteImages::BeginFrame() {
    if (entries_.size() >= kMaxEntries) Release();
}

void GpuSpriteImages::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    Release();
    renderer_ = renderer;
}

void GpuSpriteImages::Release() {
    for (Entry& e : entries_) {
        if (e.image && renderer_) SDL_DestroyTexture(e.image);
    }
    entries_.clear();
    last_ = 0;
}

}  // namespace engine::detail
