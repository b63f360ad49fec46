#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>
#include <engine/render/AtlasPacker.h>
#include <engine/render/Bounds.h>
#include <engine/render/Texture.h>

namespace engine {

// A region of a texture drawn as a quad: the unit of sprite drawing. Its world size is its
// authored size divided by pixelsPerUnit, independent of the resolution it was rasterised at.
class Sprite {
public:
    // `rect` is the region in texture pixels (bottom-left origin); `pivot` is normalised within it
    // (0.5, 0.5 = centre); `worldSize` is the size in world units.
    Sprite(std::shared_ptr<Texture> texture, RectInt rect, Vector2 worldSize, Vector2 pivot = {0.5f, 0.5f},
           std::string name = {});

    // A sprite covering a whole texture, `pixelsPerUnit` texture pixels to a world unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                          Vector2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const RectInt& textureRect() const { return rect_; }
    // Texture coordinates of the region, (u0, v0) bottom-left to (u1, v1) top-right.
    Rect uv() const;
    Vector2 pivot() const { return pivot_; }
    Vector2 worldSize() const { return worldSize_; }
    float pixelsPerUnit() const;
    // Local bounds around the pivot, in world units, z extent 0.
    Bounds bounds() const;

private:
    std::shared_ptr<Texture> texture_;
    RectInt rect_;
    Vector2 worldSize_;
    Vector2 pivot_;
    std::string name_;
};

// The game's sprites by name: "player_ship" is data/sprites/player_ship.svg (or .png). SVGs are
// rasterised at the size they are drawn (their world size times the screen's pixels per world unit)
// and packed with the other sprites into shared atlas pages, so most sprites draw from one texture.
// Names are plain file stems: no folders, no "..".
class Sprites {
public:
    // The authored size of an SVG in its own units per world unit: a 64-unit-wide ship is 1 world unit.
    static constexpr float kSvgUnitsPerWorldUnit = 64.0f;

    // The sprite, loaded on first use; an unknown or unreadable name logs an error once and gives none.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    // The same sprite (same world size) rasterised for drawing at `drawScale` times its size, so an object
    // scaled up (a planet at 3x) stays sharp. Scales up to 1 use the plain raster; larger ones round up to
    // a half-octave step (1.41, 2, 2.83, 4 ... 16).
    static std::shared_ptr<Sprite> Get(const std::string& name, float drawScale);
    // Rasterisation scale for sprites loaded from now on: screen pixels per world unit.
    static void SetPixelsPerWorldUnit(float pixels);
    static float pixelsPerWorldUnit();
    // The atlas pages in use (for tests and debug views).
    static std::vector<std::shared_ptr<Texture2D>> AtlasPages();
    // Forgets every loaded sprite and atlas page.
    static void Clear();

    // Not a power of two on purpose: rows 8 KiB apart all fall into the same cache sets, which makes the
    // software renderer's turned sprites (sampled across rows) measurably slower.
    static constexpr int kAtlasPageSize = 2040;
};

// Packs images into atlas pages of one size; a new page starts when one is full. Each added image
// is copied into its page and answered as a sprite on that page.
class SpriteAtlas {
public:
    explicit SpriteAtlas(int pageSize = Sprites::kAtlasPageSize, int padding = 2);

    // Adds `image` as a sprite of `worldSize`; none (logged) when it is larger than a page.
    std::shared_ptr<Sprite> Add(const Texture2D& image, Vector2 worldSize, std::string name,
                                Vector2 pivot = {0.5f, 0.5f});
    const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }

private:
    int pageSize_;
    int padding_;
    std::vector<std::shared_ptr<Texture2D>> pages_;
    std::vector<AtlasPacker> packers_;
};

}  // namespace engine
