/*
 * Draws sprites as textured quads placed by the object's transform. Both renderers compute four
 * world corners and use them either to build bounds or to add a quad to the draw list, so what is
 * drawn and what is reported as bounds agree. Without a sprite, nothing is added and the bounds
 * shrink to the object's position.
 */
#include <engine/render/SpriteRenderer.h>

#include <engine/core/Transform.h>

namespace engine {

namespace {

// Corners of a sprite's quad through the whole transform: position, rotation and scale in 3D.
bool SpriteCorners(const Sprite* sprite, const Transform& t, Vector3 (&corners)[4]) {
    if (!sprite) return false;
    const Vector2 size = sprite->worldSize();
    const Vector2 pivot = sprite->pivot();
    // Offsets are measured from the pivot, so the pivot lands exactly on the object's position. A
    // sprite 2 wide with a centred pivot runs from -1 to 1.
    const float x0 = -pivot.x * size.x, x1 = (1.0f - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1.0f - pivot.y) * size.y;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 s = t.lossyScale();
    const Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    // Scale comes first, along the sprite's own axes, then rotation, then position; another order
    // would skew or displace the quad.
    for (int i = 0; i < 4; ++i) corners[i] = p + q * Vector3::Scale(local[i], s);
    return true;
}

Bounds CornerBounds(const Vector3 (&corners)[4]) {
    // Starts from a real corner, since a box started at the world origin would always include the
    // origin.
    Bounds b(corners[0], Vector3{0, 0, 0});
    for (int i = 1; i < 4; ++i) b.Encapsulate(corners[i]);
    return b;
}

void DrawSpriteQuad(DrawList& list, const Renderer& r, const Sprite& sprite, const Vector3 (&corners)[4],
                    Color tint, bool flipX, bool flipY) {
    const Texture* texture = r.ResolveTexture(sprite.texture().get());
    // A replacement texture does not share the atlas layout, so the sprite's region means nothing
    // on it and the whole texture is used.
    Rect uv = texture == sprite.texture().get() ? sprite.uv() : Rect{0, 0, 1, 1};
    // Mirrors the sampling, not the corners, so bounds stay the same: x 0.25 with width 0.5
    // becomes x 0.75 with width -0.5.
    if (flipX) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flipY) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    list.Begin(texture, r.blendMode(), r.MakeSortKey(list));
    list.AddQuad(corners, uv, static_cast<Color32>(tint * r.materialColor()));
}

}  // namespace

bool SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    return SpriteCorners(sprite_.get(), transform(), corners);
}

Bounds SpriteRenderer::bounds() const {
    Vector3 corners[4];
    if (!WorldCorners(corners)) return Bounds(transform().position(), Vector3{0, 0, 0});
    return CornerBounds(corners);
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return Bounds();
    Bounds b = sprite_->bounds();
    const Vector3 s = transform().lossyScale();
    b.center = Vector3::Scale(b.center, s);
    // The centre keeps the sign of a mirroring scale but the extents must not turn negative: at
    // scale -2, centre 0.5 and extent 0.5 become -1 and 1.
    b.extents = Vector3::Scale(b.extents, Vector3{std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return b;
}

void SpriteRenderer::Draw(DrawList& list) {
    Vector3 corners[4];
    if (!WorldCorners(corners)) return;
    DrawSpriteQuad(list, *this, *sprite_, corners, color, flipX, flipY);
}

Bounds MeshRenderer::bounds() const {
    Vector3 corners[4];
    if (!SpriteCorners(sprite_.get(), transform(), corners))
        return Bounds(transform().position(), Vector3{0, 0, 0});
    return CornerBounds(corners);
}

void MeshRenderer::Draw(DrawList& list) {
    Vector3 corners[4];
    if (!SpriteCorners(sprite_.get(), transform(), corners)) return;
    // White leaves the material's colour as the only tint.
    DrawSpriteQuad(list, *this, *sprite_, corners, Color::white, false, false);
}

}  // namespace engine
