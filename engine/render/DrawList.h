#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Rect.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>
#include <engine/render/Material.h>

namespace engine {

class Texture;

// One vertex in device pixels (x right, y down from the top-left of the target), as the device draws it.
struct DrawVertex {
    float x = 0;
    float y = 0;
    Color32 color;
    float u = 0;
    float v = 0;
};

// Where a batch goes in the draw order: sorting layer (its place in the layer list), then order in
// layer, then material queue, then depth (farther first), then submission order, which the renderer
// walk makes the hierarchy order.
struct SortKey {
    int layerValue = 0;
    int order = 0;
    int queue = 3000;
    float depth = 0;
};

// What a camera sees: the orthographic projection from world space to device pixels.
struct CameraProjection {
    Vector3 position{0, 0, -10};
    Quaternion inverseRotation = Quaternion::identity;
    float halfHeight = 5;  // orthographic size
    float halfWidth = 5;   // orthographic size x aspect
    float pixelWidth = 1;
    float pixelHeight = 1;
    float nearClip = 0.3f;
    float farClip = 1000;

    // Camera space: x right, y up, z = distance in front of the camera.
    Vector3 ToCameraSpace(Vector3 world) const { return inverseRotation * (world - position); }
    // Device pixels (y down) with the depth in z.
    Vector3 ToDevice(Vector3 world) const {
        const Vector3 c = ToCameraSpace(world);
        return {(c.x / halfWidth * 0.5f + 0.5f) * pixelWidth, (0.5f - c.y / halfHeight * 0.5f) * pixelHeight,
                c.z};
    }
    float Depth(Vector3 world) const { return ToCameraSpace(world).z; }
    // Objects nearer than the near plane or beyond the far plane are not drawn.
    bool IsClipped(float depth) const { return depth < nearClip || depth > farClip; }
    float PixelsPerUnit() const { return pixelHeight / (2.0f * halfHeight); }
    // True when nothing within `radius` world units of `center` (in the camera plane) can cover a pixel.
    bool SeesNothingOf(Vector3 center, float radius) const {
        const Vector3 d = ToDevice(center);
        const float r = radius * std::max(PixelsPerUnit(), pixelWidth / (2.0f * halfWidth));
        return d.x + r <= 0 || d.y + r <= 0 || d.x - r >= pixelWidth || d.y - r >= pixelHeight;
    }
};

// The geometry of one camera's frame, gathered from every renderer and then sorted and merged into as
// few device draws as the order allows (consecutive batches with the same texture and blend become one).
// Batches of one and the same sort key (the graphics of a canvas, sprites side by side at one depth)
// keep their submission order only where they overlap on the screen: one that overlaps nothing before it
// of another texture or blend may move next to batches of its own, so that a screen of texts over panels
// over icons is drawn in a few device draws with the same pixels.
// A renderer opens a batch with Begin and adds quads or triangles to it; a particle system submits all
// its particles as one batch. Buffers are kept between frames, so a steady frame allocates nothing.
// A renderer of many quads (particles, say) does, in its Draw:
//     list.Begin(ResolveTexture(sprite->texture().get()), blendMode(), MakeSortKey(list));
//     for (const Particle& p : particles) list.AddQuad(p.position, p.size, p.rotation, sprite->uv(),
//     p.color);
// and the whole system sits at one place in the draw order (its transform's depth).
class DrawList {
public:
    // Engine: starts a frame for one camera.
    void Reset(const CameraProjection& projection);
    const CameraProjection& projection() const { return projection_; }

    // Opens a batch (closing any open one); `texture` may be none for untextured geometry.
    void Begin(const Texture* texture, BlendMode blend, const SortKey& key);
    // A world-space quad from its corners (bottom-left, bottom-right, top-right, top-left) and the texture
    // rectangle that maps onto them (u, v from the bottom-left).
    void AddQuad(const Vector3 (&corners)[4], const Rect& uv, Color32 color);
    // A quad facing the camera: centre in world space, size in world units, turned by `rotationDeg`
    // counter-clockwise in the camera plane. The fast path for particles.
    void AddQuad(Vector3 center, Vector2 size, float rotationDeg, const Rect& uv, Color32 color);
    // Triangles in device space; indices count from the first of these vertices.
    void AddTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices);
    // Triangles in world space; colours and uvs per vertex (uvs may be empty for untextured geometry).
    void AddWorldTriangles(std::span<const Vector3> positions, std::span<const Color32> colors,
                           std::span<const Vector2> uvs, std::span<const int> indices);

    // Engine: closes the last batch, sorts, and merges neighbouring batches.
    void Finish();

    struct Batch {
        SortKey key;
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        uint32_t sequence = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };
    // After Finish: the device draws, in order; each indexes into vertices() through indices().
    struct Run {
        const Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        int firstIndex = 0;
        int indexCount = 0;
    };
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return sortedIndices_; }
    const std::vector<Run>& runs() const { return runs_; }
    // The batches in draw order (after Finish), for tests and debug views.
    const std::vector<Batch>& batches() const { return batches_; }
    size_t batchCount() const { return batches_.size(); }

private:
    void CloseBatch();
    // Reorders batches_[first, last) (all of one key) by overlap, see above.
    void GroupByState(size_t first, size_t last);
    CameraProjection projection_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> sortedIndices_;
    std::vector<Batch> batches_;
    std::vector<Run> runs_;
    // Kept storage of the grouping: each batch's screen bounds, its place, and the batches it sorts by.
    struct Placed {
        float minX, minY, maxX, maxY;
        int level;
        int state;
    };
    std::vector<Placed> placed_;
    std::vector<std::pair<const Texture*, BlendMode>> states_;
    std::vector<Placed> outside_;  // per state, the bounds and highest level of its batches out of the window
    std::vector<Batch> grouped_;
    std::vector<size_t> groupOrder_;
    bool open_ = false;
    uint32_t sequence_ = 0;
};

}  // namespace engine
