#include <engine/render/detail/RotatedSpriteCache.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <engine/render/Texture.h>

namespace engine::detail {

namespace {

constexpr double kTurn = 6.283185307179586;
// A step of the angle moves a sprite's corners by at most this many pixels: too little to see, even
// while it turns slowly.
constexpr double kMaxCornerStep = 0.5;
constexpr int kMinSteps = 64;
constexpr int kMaxSteps = 1024;
// Larger images are drawn as they are: a big turned picture is rare and its image would be big too.
constexpr int kMaxSide = 160;

// The rectangle's first and second sides on its steps, in pixels.
void Sides(const TurnedQuad& q, double& ex, double& ey, double& fx, double& fy) {
    const double angle = kTurn * q.step / q.steps;
    const double c = std::cos(angle), s = std::sin(angle);
    const double w = q.width8 / 8.0, h = q.height8 / 8.0;
    const double sign = q.mirrored ? -1.0 : 1.0;
    ex = w * c;
    ey = w * s;
    fx = -sign * h * s;
    fy = sign * h * c;
}

// Fills `image` (imageWidth x imageHeight pixels) with the turned rectangle about the image's centre,
// filtered as a GPU would draw it.
void FilterTurnedQuad(const TurnedQuad& q, const TexelImage& texels, uint32_t* image) {
    const int iw = q.imageWidth, ih = q.imageHeight;
    std::fill(image, image + static_cast<size_t>(iw) * static_cast<size_t>(ih), 0u);
    double ex = 0, ey = 0, fx = 0, fy = 0;
    Sides(q, ex, ey, fx, fy);
    const double ox = 0.5 * iw - 0.5 * (ex + fx);
    const double oy = 0.5 * ih - 0.5 * (ey + fy);
    const Color32 white{255, 255, 255, 255};
    auto at = [&](double x, double y, float u, float v) {
        return DrawVertex{static_cast<float>(x), static_cast<float>(y), white, u, v};
    };
    const DrawVertex corners[4] = {at(ox, oy, q.u0, q.v0), at(ox + ex, oy + ey, q.u1, q.v0),
                                   at(ox + ex + fx, oy + ey + fy, q.u1, q.v1),
                                   at(ox + fx, oy + fy, q.u0, q.v1)};
    TexelImage smooth = texels;
    smooth.smoothAlways = true;
    SoftwareRasterizer::DrawQuad({image, iw, iw, ih}, {0, 0, iw, ih}, corners, smooth, BlendMode::Opaque);
}

// Per row of the image, the first column and the one after the last with any alpha (0, 0 when none).
void FindRowSpans(const uint32_t* image, int width, int height, uint16_t* spans) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = image + static_cast<size_t>(y) * width;
        int first = 0, end = width;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        spans[2 * y] = static_cast<uint16_t>(first);
        spans[2 * y + 1] = static_cast<uint16_t>(end);
    }
}

}  // namespace

bool FindTurnedQuad(const DrawVertex* v, TurnedQuad& out) {
    const float ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;
    const float fx = v[3].x - v[0].x, fy = v[3].y - v[0].y;
    // Upright or turned a quarter: those are drawn as they are, texel for pixel.
    constexpr float kFlat = 1e-3f;
    if ((std::abs(ey) <= kFlat && std::abs(fx) <= kFlat) || (std::abs(ex) <= kFlat && std::abs(fy) <= kFlat))
        return false;
    // The texture runs along the sides: u from corner 0 to 1, v from corner 0 to 3.
    constexpr float kSame = 1e-6f;
    if (std::abs(v[1].v - v[0].v) > kSame || std::abs(v[3].u - v[0].u) > kSame) return false;
    const double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    if (w < 1.0 || h < 1.0) return false;
    // Sides at right angles: a sheared quad (a sprite turned about x or y as well) is drawn as it is.
    if (std::abs(static_cast<double>(ex) * fx + static_cast<double>(ey) * fy) > 1e-3 * w * h) return false;

    const double radius = 0.5 * std::hypot(w, h);
    int steps = kMinSteps;
    while (steps < kMaxSteps && kTurn * radius / steps > kMaxCornerStep) steps *= 2;
    const auto step = static_cast<int>(std::lround(std::atan2(ey, ex) / kTurn * steps));
    out.steps = steps;
    out.step = ((step % steps) + steps) % steps;
    out.width8 = static_cast<int>(std::lround(w * 8.0));
    out.height8 = static_cast<int>(std::lround(h * 8.0));
    out.mirrored = static_cast<double>(ex) * fy - static_cast<double>(ey) * fx < 0;
    out.u0 = v[0].u;
    out.u1 = v[1].u;
    out.v0 = v[0].v;
    out.v1 = v[3].v;
    double sx = 0, sy = 0, tx = 0, ty = 0;
    Sides(out, sx, sy, tx, ty);
    // The rectangle's bounds, and a pixel around them for the filter's fading edge.
    out.imageWidth = static_cast<int>(std::ceil(std::abs(sx) + std::abs(tx))) + 2;
    out.imageHeight = static_cast<int>(std::ceil(std::abs(sy) + std::abs(ty))) + 2;
    if (out.imageWidth > kMaxSide || out.imageHeight > kMaxSide) return false;
    // The image's centre on the sprite's centre, to the nearest whole pixel (as an upright sprite's
    // texels land on whole pixels): every step of the angle turns about the same point.
    const double cx = 0.5 * (static_cast<double>(v[0].x) + v[2].x);
    const double cy = 0.5 * (static_cast<double>(v[0].y) + v[2].y);
    out.x = static_cast<int>(std::floor(cx - 0.5 * out.imageWidth + 0.5));
    out.y = static_cast<int>(std::floor(cy - 0.5 * out.imageHeight + 0.5));
    return true;
}

size_t RotatedSpriteCache::Hash(const Key& k) {
    size_t h = std::hash<uint64_t>{}(k.texture);
    auto mix = [&h](size_t value) { h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.pixels));
    mix(static_cast<size_t>(k.step) | (static_cast<size_t>(k.steps) << 16) |
        (static_cast<size_t>(k.mirrored) << 31));
    mix(static_cast<size_t>(k.width8) | (static_cast<size_t>(k.height8) << 20));
    for (float f : {k.u0, k.u1, k.v0, k.v1}) mix(std::hash<float>{}(f));
    return h;
}

void RotatedSpriteCache::BeginFrame() {
    if (!full_) return;
    for (Slot& slot : slots_) slot.used = false;
    pixels_.clear();  // keeps its storage
    spans_.clear();
    count_ = 0;
    full_ = false;
}

bool RotatedSpriteCache::Find(const DrawVertex* v, const TexelImage& texels, const Texture* texture,
                              ScaledSpriteCache::Blit& out) {
    // A texture drawn with nearest texels (pixel art) keeps them when turned.
    if (!texels.pixels || !texels.smooth || !texture) return false;
    TurnedQuad quad;
    if (!FindTurnedQuad(v, quad)) return false;
    if (slots_.empty()) {
        slots_.resize(kSlots);
        pixels_.reserve(kMaxPixels);
        spans_.reserve(kMaxSpans);
    }
    const Key key{texture->serial(), texels.pixels, quad.step, quad.steps, quad.width8, quad.height8,
                  quad.mirrored,     quad.u0,       quad.u1,   quad.v0,    quad.v1};
    size_t at = Hash(key) & (kSlots - 1);
    while (slots_[at].used && !(slots_[at].key == key)) at = (at + 1) & (kSlots - 1);
    Slot& slot = slots_[at];
    if (!slot.used) {
        const size_t need = static_cast<size_t>(quad.imageWidth) * static_cast<size_t>(quad.imageHeight);
        // Full: drawn as it is until the next frame starts over (an image may not change while the
        // frame's copies of it wait to be drawn).
        if (count_ >= kMaxEntries || pixels_.size() + need > kMaxPixels ||
            spans_.size() + 2 * static_cast<size_t>(quad.imageHeight) > kMaxSpans) {
            full_ = true;
            return false;
        }
        slot.used = true;
        slot.key = key;
        slot.version = texture->version() + 1;  // not filtered yet
        slot.width = quad.imageWidth;
        slot.height = quad.imageHeight;
        slot.offset = pixels_.size();
        slot.spanOffset = spans_.size();
        // Within the storage made at the start.
        pixels_.resize(pixels_.size() + need);
        spans_.resize(spans_.size() + 2 * static_cast<size_t>(quad.imageHeight));
        ++count_;
    }
    uint32_t* image = pixels_.data() + slot.offset;
    uint16_t* spans = spans_.data() + slot.spanOffset;
    if (slot.version != texture->version()) {
        slot.version = texture->version();
        FilterTurnedQuad(quad, texels, image);
        FindRowSpans(image, slot.width, slot.height, spans);
    }
    out.x = quad.x;
    out.y = quad.y;
    out.image = {image, slot.width, slot.width, slot.height, false};
    out.image.rowSpans = spans;
    return true;
}

}  // namespace engine::detail
