#include <engine/render/detail/ScaledSpriteCache.h>

#include <algorithm>
#include <cmath>

#include <engine/render/Texture.h>

namespace engine::detail {

namespace {
// Larger images are drawn as they are: a big magnified picture is rare and its image would be big too.
constexpr int kMaxSide = 256;

// Fills `image` with the quad filtered as the rasteriser fills it on screen.
void FilterMagnifiedQuad(const MagnifiedQuad& quad, const TexelImage& texels, std::vector<uint32_t>& image) {
    const int iw = quad.width, ih = quad.height;
    image.assign(static_cast<size_t>(iw) * static_cast<size_t>(ih), 0u);
    // The quad laid on the image's own pixels, filtered as the rasteriser would fill it on screen.
    const Color32 white{255, 255, 255, 255};
    const auto fw = static_cast<float>(iw);
    const auto fh = static_cast<float>(ih);
    const DrawVertex corners[4] = {{0, fh, white, quad.uLeft, quad.vBottom},
                                   {fw, fh, white, quad.uRight, quad.vBottom},
                                   {fw, 0, white, quad.uRight, quad.vTop},
                                   {0, 0, white, quad.uLeft, quad.vTop}};
    SoftwareRasterizer::DrawQuad({image.data(), iw, iw, ih}, {0, 0, iw, ih}, corners, texels,
                                 BlendMode::Opaque);
}
}  // namespace

bool FindMagnifiedQuad(const DrawVertex* v, int textureWidth, int textureHeight, MagnifiedQuad& out) {
    // Upright: v0 to v1 runs across, v0 to v3 up or down, and the texture turns with neither.
    constexpr float kFlat = 1e-3f;
    if (std::abs(v[1].y - v[0].y) > kFlat || std::abs(v[3].x - v[0].x) > kFlat) return false;
    if (std::abs(v[1].v - v[0].v) > 1e-6f || std::abs(v[3].u - v[0].u) > 1e-6f) return false;
    const float w = std::abs(v[1].x - v[0].x);
    const float h = std::abs(v[3].y - v[0].y);
    // Magnified clearly (the rasteriser smooths from the same bound on).
    const float texelsAcross = std::abs(v[1].u - v[0].u) * static_cast<float>(textureWidth);
    const float texelsDown = std::abs(v[3].v - v[0].v) * static_cast<float>(textureHeight);
    if (w < 1.0f || h < 1.0f || texelsAcross * texelsDown >= 0.8f * w * h) return false;
    const int iw = static_cast<int>(std::lround(w));
    const int ih = static_cast<int>(std::lround(h));
    if (iw < 1 || ih < 1 || iw > kMaxSide || ih > kMaxSide) return false;

    const bool leftFirst = v[0].x <= v[1].x;
    const bool topFirst = v[0].y <= v[3].y;
    out.uLeft = leftFirst ? v[0].u : v[1].u;
    out.uRight = leftFirst ? v[1].u : v[0].u;
    out.vTop = topFirst ? v[0].v : v[3].v;
    out.vBottom = topFirst ? v[3].v : v[0].v;
    out.width = iw;
    out.height = ih;
    const float left = std::min(v[0].x, v[1].x);
    const float top = std::min(v[0].y, v[3].y);
    // The pixel whose centre is first inside the quad, as the rasteriser counts them.
    out.x = static_cast<int>(std::ceil(left - 0.5f));
    out.y = static_cast<int>(std::ceil(top - 0.5f));
    return true;
}

void ScaledSpriteCache::BeginFrame() {
    if (entries_.size() >= kMaxEntries) entries_.clear();
}

bool ScaledSpriteCache::Find(const DrawVertex* v, const TexelImage& texels, const Texture* texture,
                             Blit& out) {
    if (!texels.pixels || !texels.smooth || !texture) return false;
    MagnifiedQuad quad;
    if (!FindMagnifiedQuad(v, texels.width, texels.height, quad)) return false;
    const int iw = quad.width, ih = quad.height;
    const float uLeft = quad.uLeft, uRight = quad.uRight, vTop = quad.vTop, vBottom = quad.vBottom;
    const uint64_t version = texture->version();
    const uint64_t serial = texture->serial();

    Entry* found = nullptr;
    for (Entry& e : entries_) {
        if (e.texture == serial && e.pixels == texels.pixels && e.width == iw && e.height == ih &&
            e.uLeft == uLeft && e.uRight == uRight && e.vTop == vTop && e.vBottom == vBottom) {
            found = &e;
            break;
        }
    }
    if (found && found->version != version) {
        found->version = version;
        found->image.clear();  // filtered again below
    }
    if (!found) {
        // Full: drawn as it is until the next frame makes room (an image may not change while the frame's
        // copies of it wait to be drawn).
        if (entries_.size() >= kMaxEntries) return false;
        found = &entries_.emplace_back();
        found->texture = serial;
        found->version = version;
        found->pixels = texels.pixels;
        found->uLeft = uLeft;
        found->uRight = uRight;
        found->vTop = vTop;
        found->vBottom = vBottom;
        found->width = iw;
        found->height = ih;
        found->image.clear();
    }
    if (found->image.empty()) FilterMagnifiedQuad(quad, texels, found->image);
    out.x = quad.x;
    out.y = quad.y;
    out.image = {found->image.data(), iw, iw, ih, false};
    return true;
}

}  // namespace engine::detail
