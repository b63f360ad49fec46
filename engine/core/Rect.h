#pragma once

#include <cstdio>
#include <string>

#include <engine/core/Mathf.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace engine {

// An axis-aligned rectangle from a corner (x, y) and a size: UI rects, screen areas, sprite regions.
// x/y is the minimum corner for a positive size; a negative width or height flips the rect, which only
// the allowInverse queries accept.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static const Rect zero;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Edge setters move one edge and keep the opposite one where it was.
    constexpr void SetXMin(float value) {
        const float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    constexpr void SetYMin(float value) {
        const float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(Vector2 value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(Vector2 value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    // Position and centre setters move the whole rect and keep its size.
    constexpr void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    constexpr void SetCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    // Min edges are inside, max edges outside, so rects that tile a grid never share a point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2{point.x, point.y}); }
    // With allowInverse, a rect with negative width or height is treated as its flipped positive twin.
    constexpr bool Contains(Vector3 point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        return Normalized(*this).Contains(point);
    }

    // True when the interiors intersect; touching edges do not overlap.
    constexpr bool Overlaps(Rect other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
               other.yMin() < yMax();
    }
    constexpr bool Overlaps(Rect other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return Normalized(*this).Overlaps(Normalized(other));
    }

    // The point at normalized coordinates (0..1 per axis, clamped) inside the rect.
    static constexpr Vector2 NormalizedToPoint(Rect rect, Vector2 normalizedCoordinates) {
        return {Mathf::Lerp(rect.x, rect.xMax(), normalizedCoordinates.x),
                Mathf::Lerp(rect.y, rect.yMax(), normalizedCoordinates.y)};
    }
    // Where point lies in the rect, as 0..1 per axis (clamped).
    static constexpr Vector2 PointToNormalized(Rect rect, Vector2 point) {
        return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x),
                Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
    }

    std::string ToString() const {
        char buffer[128];
        std::snprintf(buffer, sizeof(buffer), "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)",
                      static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                      static_cast<double>(height));
        return buffer;
    }

    // Exact comparison, unlike the vectors: rects are layout values, not results of arithmetic drift.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

private:
    static constexpr Rect Normalized(Rect r) {
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
