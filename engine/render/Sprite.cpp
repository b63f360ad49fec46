/*
 * Turns image files into sprites, which are regions of shared atlas pages with a world size of
 * their own. A request by name picks a raster scale, looks in the cache, loads the SVG or PNG and
 * has the atlas pack a copy of its pixels. The atlas, the cache, the failed names and the pixel
 * density share one process-wide store that takes no lock, so calls must not overlap between
 * threads. The density is read only while loading, so changing it leaves cached sprites as they
 * are.
 */
#include <engine/render/Sprite.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, RectInt rect, Vector2 worldSize, Vector2 pivot,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      worldSize_(worldSize),
      pivot_(pivot),
      name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot) {
    if (!texture) return nullptr;
    // Zero, negative and NaN densities all fail this test and become 100, which makes a 200 pixel
    // texture 2 world units wide.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    const RectInt rect{0, 0, texture->width(), texture->height()};
    const Vector2 size{texture->width() / ppu, texture->height() / ppu};
    // Copied before the move below leaves `texture` empty.
    std::string name = texture->name();
    return std::make_shared<Sprite>(std::move(texture), rect, size, pivot, std::move(name));
}

// Gives an origin and an extent, not two corners: x 510 and width 1020 on a 2040 pixel page become
// 0.25 and 0.5.
Rect Sprite::uv() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

float Sprite::pixelsPerUnit() const {
    return worldSize_.x > 0 ? rect_.width / worldSize_.x : 0.0f;
}

// The pivot is the local origin, so the centre shifts the opposite way: a 2 by 1 sprite with pivot
// (0, 0) is centred at (1, 0.5).
Bounds Sprite::bounds() const {
    const Vector3 center{(0.5f - pivot_.x) * worldSize_.x, (0.5f - pivot_.y) * worldSize_.y, 0};
    return Bounds(center, Vector3{worldSize_.x, worldSize_.y, 0});
}

SpriteAtlas::SpriteAtlas(int pageSize, int padding) : pageSize_(std::max(16, pageSize)), padding_(padding) {}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Texture2D& image, Vector2 worldSize, std::string name,
                                         Vector2 pivot) {
    const int w = image.width();
    const int h = image.height();
    if (w > pageSize_ || h > pageSize_) {
        Log::Errorf("sprite '{}' ({}x{}) is larger than an atlas page ({})", name, w, h, pageSize_);
        return nullptr;
    }
    std::optional<RectInt> place;
    size_t page = 0;
    // Older pages are tried first, so a small image can still fill a gap there. The break skips
    // the increment, leaving `page` as the index of the page that took the image.
    for (; page < packers_.size() && !place; ++page) {
        place = packers_[page].Insert(w, h);
        if (place) break;
    }
    if (!place) {
        packers_.emplace_back(pageSize_, pageSize_, padding_);
        auto texture = std::make_shared<Texture2D>(pageSize_, pageSize_);
        texture->SetName("atlas " + std::to_string(pages_.size()));
        // packers_ and pages_ grow together: the packer at an index tracks the free space of the
        // page at that index.
        pages_.push_back(std::move(texture));
        page = packers_.size() - 1;
        place = packers_[page].Insert(w, h);
        if (!place) return nullptr;
    }
    Texture2D& target = *pages_[page];
    target.CopyFrom(image, 0, 0, w, h, place->x, place->y);
    // CopyFrom touches only the CPU pixels; without Apply, a page already on the device would not
    // be marked as changed.
    target.Apply();
    return std::make_shared<Sprite>(pages_[page], *place, worldSize, pivot, std::move(name));
}

namespace {

struct SpriteStore {
    SpriteAtlas atlas{Sprites::kAtlasPageSize, 2};
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> failed;
    float pixelsPerWorldUnit = 72.0f;
};
SpriteStore& Store() {
    static SpriteStore store;
    return store;
}

bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Get(const std::string& name) {
    return Get(name, 1.0f);
}

std::shared_ptr<Sprite> Sprites::Get(const std::string& name, float drawScale) {
    auto& st = Store();
    // Smaller than scale 1 is drawn from the scale-1 raster; larger rounds up to a step of a half octave
    // (1.41, 2, 2.83, 4, ...), so objects of many sizes share a few rasters.
    float scale = 1.0f;
    if (drawScale > 1.0f) {
        // Counts half octaves: 3 gives log2 1.585, doubled 3.17, rounded up to 4 steps, so scale
        // 4. The small subtraction keeps rounding noise at an exact step, such as 2, from jumping
        // to 2.83. It also brings a scale barely above 1 back to the plain raster.
        const float steps = std::ceil(std::log2(std::min(drawScale, 16.0f)) * 2.0f - 1e-4f);
        scale = std::exp2(steps / 2.0f);
    }
    // Plain names cannot contain '@', so the key of a scaled raster never equals that of a plain
    // one.
    const std::string key = scale == 1.0f ? name : fmt::format("{}@{:.2f}", name, scale);
    if (auto it = st.sprites.find(key); it != st.sprites.end()) return it->second;
    // Failures are kept by name, not by scale, so one failure stops further loading at every scale
    // until Clear. Rasters cached earlier are still found above.
    if (st.failed.count(name)) return nullptr;
    if (!IsPlainName(name)) {
        Log::Errorf("invalid sprite name '{}'", name);
        st.failed.insert(name);
        return nullptr;
    }
    const auto folder = DataPaths::DataRoot() / "sprites";
    const auto svgPath = folder / (name + ".svg");
    const auto pngPath = folder / (name + ".png");
    std::error_code ec;
    std::shared_ptr<Texture2D> image;
    Vector2 worldSize;
    if (std::filesystem::is_regular_file(svgPath, ec)) {
        // Rasterise once at the document size to learn it, then at the size it is drawn.
        auto native = Texture2D::Load(svgPath);
        if (native) {
            const Vector2 doc{static_cast<float>(native->width()), static_cast<float>(native->height())};
            worldSize = doc / kSvgUnitsPerWorldUnit;
            // A 64 unit wide SVG is 1 world unit; at density 72 and scale 2 it is rasterised 144
            // pixels wide. The world size does not depend on the scale.
            const float ppu = st.pixelsPerWorldUnit * scale;
            const int pw = std::max(1, static_cast<int>(std::lround(worldSize.x * ppu)));
            const int ph = std::max(1, static_cast<int>(std::lround(worldSize.y * ppu)));
            image =
                (pw == native->width() && ph == native->height()) ? native : Texture2D::Load(svgPath, pw, ph);
        }
    } else if (std::filesystem::is_regular_file(pngPath, ec)) {
        image = Texture2D::Load(pngPath);
        if (image) worldSize = Vector2{float(image->width()), float(image->height())} / st.pixelsPerWorldUnit;
        // A PNG has the pixels it has: drawn larger it is only stretched.
    } else {
        Log::Errorf("missing sprite '{}' (no {}.svg or {}.png in {})", name, name, name, folder.string());
    }
    if (!image) {
        st.failed.insert(name);
        return nullptr;
    }
    auto sprite = st.atlas.Add(*image, worldSize, name);
    if (!sprite) {
        st.failed.insert(name);
        return nullptr;
    }
    st.sprites.emplace(key, sprite);
    return sprite;
}

void Sprites::SetPixelsPerWorldUnit(float pixels) {
    Store().pixelsPerWorldUnit = std::clamp(pixels, 4.0f, 1024.0f);
}
float Sprites::pixelsPerWorldUnit() {
    return Store().pixelsPerWorldUnit;
}
std::vector<std::shared_ptr<Texture2D>> Sprites::AtlasPages() {
    return Store().atlas.pages();
}

void Sprites::Clear() {
    // The density is a setting, not loaded content, so it is carried over the reset. Sprites held
    // elsewhere keep their old page alive through their own texture pointer.
    const float ppu = Store().pixelsPerWorldUnit;
    Store() = SpriteStore{};
    Store().pixelsPerWorldUnit = ppu;
}

}  // namespace engine
