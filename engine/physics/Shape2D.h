#pragma once

#include <cstdint>
#include <vector>

#include <engine/core/Vector2.h>

namespace engine {

// One convex piece of a collider's outline: a circle or a convex polygon of at most
// kMaxVertices corners, counter-clockwise. Colliders describe themselves as a list of these;
// the physics layer turns them into Box2D fixtures and the particle layer collides against them.
struct Shape2D {
    static constexpr int kMaxVertices = 8;
    enum class Kind : uint8_t { Circle, Polygon };

    Kind kind = Kind::Circle;
    int count = 0;  // polygon corners
    Vector2 center;
    float radius = 0;
    Vector2 vertices[kMaxVertices];
    Vector2 normals[kMaxVertices];  // outward unit normal of the edge from vertex i to i + 1

    static Shape2D Circle(Vector2 center, float radius);
    // Corners must be convex and counter-clockwise.
    static Shape2D Polygon(const Vector2* corners, int count);
    static Shape2D Box(Vector2 center, Vector2 size);

    // The same piece rotated by `angleDegrees` about the origin, then moved by `position`.
    Shape2D Transformed(Vector2 position, float angleDegrees) const;
    // Smallest box around the piece.
    void Bounds(Vector2& min, Vector2& max) const;
    // Signed distance of `point` from the piece's outline (negative inside) and the outline point
    // closest to it with the outward normal there.
    float Distance(Vector2 point, Vector2& closest, Vector2& normal) const;
    bool Contains(Vector2 point) const;
    float Area() const;
};

// Splits a simple polygon outline (either winding) into convex pieces for Box2D; pieces too
// small or thin to be solid are dropped.
void TriangulateOutline(const std::vector<Vector2>& outline, std::vector<Shape2D>& out);

}  // namespace engine
