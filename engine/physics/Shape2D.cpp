/*
 * Builds convex pieces, moves them and answers geometric questions about them, and cuts outlines
 * into triangles. The work rests on counter-clockwise corners: Polygon derives outward edge
 * normals from that order, Transformed rotates them along with the corners, and Distance uses them
 * to tell inside from outside. TriangulateOutline accepts either winding, turns the outline
 * counter-clockwise first and hands its triangles to Polygon.
 */
#include <engine/physics/Shape2D.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <engine/core/Mathf.h>

namespace engine {
namespace {

// Positive when b lies counter-clockwise of a: (1,0) and (0,1) give 1, swapped they give -1. The
// winding, convexity and inside tests below rely on this sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Vector2 Rotate(Vector2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// For the bottom edge (0,0) to (2,0), e is (2,0) and the normal becomes (0,-1), pointing away from
// a shape above it. Coincident corners give a zero normal instead of a division by zero.
Vector2 EdgeNormal(Vector2 a, Vector2 b) {
    Vector2 e = b - a;
    Vector2 n{e.y, -e.x};  // outward for counter-clockwise corners
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    return len > 0 ? Vector2{n.x / len, n.y / len} : Vector2{0, 0};
}

// t is the position along the segment, 0 at a and 1 at b; clamping it makes points beyond an end
// map to that end. A segment of zero length yields a.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    const float len2 = Dot(ab, ab);
    float t = len2 > 0 ? Dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return a + ab * t;
}

// Pieces thinner than this cannot be welded into a Box2D polygon.
constexpr float kMinEdge = 0.005f;
constexpr float kMinArea = 0.00001f;

}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape2D Shape2D::Polygon(const Vector2* corners, int count) {
    Shape2D s;
    s.kind = Kind::Polygon;
    // The arrays hold kMaxVertices corners, so further ones are left out.
    s.count = std::min(count, kMaxVertices);
    Vector2 sum;
    for (int i = 0; i < s.count; ++i) {
        s.vertices[i] = corners[i];
        sum = sum + corners[i];
    }
    if (s.count > 0) s.center = sum / static_cast<float>(s.count);
    // The modulo closes the outline: the last normal belongs to the edge from the last corner back
    // to the first.
    for (int i = 0; i < s.count; ++i) s.normals[i] = EdgeNormal(s.vertices[i], s.vertices[(i + 1) % s.count]);
    return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 size) {
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    const Vector2 corners[4] = {{center.x - hx, center.y - hy},
                                {center.x + hx, center.y - hy},
                                {center.x + hx, center.y + hy},
                                {center.x - hx, center.y + hy}};
    return Polygon(corners, 4);
}

// Positions are rotated and moved, normals only rotated, since a direction has no place. At 90
// degrees the normal (0,-1) becomes (1,0).
Shape2D Shape2D::Transformed(Vector2 position, float angleDegrees) const {
    const float rad = angleDegrees * Mathf::Deg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    Shape2D out = *this;
    out.center = Rotate(center, c, s) + position;
    for (int i = 0; i < count; ++i) {
        out.vertices[i] = Rotate(vertices[i], c, s) + position;
        out.normals[i] = Rotate(normals[i], c, s);
    }
    return out;
}

void Shape2D::Bounds(Vector2& min, Vector2& max) const {
    if (kind == Kind::Circle) {
        min = {center.x - radius, center.y - radius};
        max = {center.x + radius, center.y + radius};
        return;
    }
    // Starts inverted so that the first corner sets both limits; a polygon without corners keeps
    // min above max.
    min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    max = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (int i = 0; i < count; ++i) {
        min.x = std::min(min.x, vertices[i].x);
        min.y = std::min(min.y, vertices[i].y);
        max.x = std::max(max.x, vertices[i].x);
        max.y = std::max(max.y, vertices[i].y);
    }
}

float Shape2D::Distance(Vector2 point, Vector2& closest, Vector2& normal) const {
    if (kind == Kind::Circle) {
        Vector2 d = point - center;
        const float len = std::sqrt(Dot(d, d));
        // At the exact centre no direction is nearer than another, so up is chosen to keep the
        // normal at unit length.
        normal = len > 0 ? d / len : Vector2{0, 1};
        closest = center + normal * radius;
        return len - radius;
    }
    // Inside: the face of least penetration. Outside: the nearest point of the outline.
    float maxSep = -std::numeric_limits<float>::max();
    int face = 0;
    for (int i = 0; i < count; ++i) {
        // Signed distance to the line through each edge; the largest decides. For a 2 by 2 box
        // around the origin and the point (0.5,0), the right face gives -0.5 and the others less,
        // so the closest point is (1,0).
        const float sep = Dot(normals[i], point - vertices[i]);
        if (sep > maxSep) {
            maxSep = sep;
            face = i;
        }
    }
    if (maxSep <= 0) {
        normal = normals[face];
        closest = point - normal * maxSep;
        return maxSep;
    }
    // Outside, maxSep may fall short of the true distance because a corner can be nearest. For the
    // same box and the point (2,2), maxSep is 1 but the distance to the corner (1,1) is about
    // 1.414.
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const Vector2 q = ClosestOnSegment(point, vertices[i], vertices[(i + 1) % count]);
        const Vector2 d = point - q;
        const float len2 = Dot(d, d);
        if (len2 < best) {
            best = len2;
            closest = q;
        }
    }
    const float len = std::sqrt(best);
    normal = len > 0 ? (point - closest) / len : normals[face];
    return len;
}

bool Shape2D::Contains(Vector2 point) const {
    Vector2 closest, normal;
    return Distance(point, closest, normal) <= 0;
}

// Shoelace sum for polygons: positive for counter-clockwise corners, negative for clockwise ones.
float Shape2D::Area() const {
    if (kind == Kind::Circle) return Mathf::PI * radius * radius;
    float a = 0;
    for (int i = 0; i < count; ++i) a += Cross(vertices[i], vertices[(i + 1) % count]);
    return a * 0.5f;
}

void TriangulateOutline(const std::vector<Vector2>& outline, std::vector<Shape2D>& out) {
    std::vector<Vector2> pts = outline;
    if (pts.size() < 3) return;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Cross(pts[i], pts[(i + 1) % pts.size()]);
    if (area < 0) std::reverse(pts.begin(), pts.end());

    // Drops slivers without a trace in the output; the clipping loop still removes their corner,
    // so the remaining outline goes on shrinking.
    auto emit = [&out](Vector2 a, Vector2 b, Vector2 c) {
        if (Cross(b - a, c - a) * 0.5f < kMinArea) return;
        if ((b - a).magnitude() < kMinEdge || (c - b).magnitude() < kMinEdge ||
            (a - c).magnitude() < kMinEdge)
            return;
        const Vector2 tri[3] = {a, b, c};
        out.push_back(Shape2D::Polygon(tri, 3));
    };
    auto insideTriangle = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Strict comparisons: a corner lying on the triangle's border, or repeating one of its
        // corners, does not block the cut.
        return Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 && Cross(a - c, p - c) > 0;
    };

    // Ear clipping: cut off a convex corner whose triangle holds no other corner, until three remain.
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    // Upper limit on the passes, 24 for four corners. A pass either removes one corner or ends the
    // loop.
    int guard = static_cast<int>(idx.size() * idx.size()) + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool cut = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            const Vector2 a = pts[idx[(i + n - 1) % n]];
            const Vector2 b = pts[idx[i]];
            const Vector2 c = pts[idx[(i + 1) % n]];
            const float turn = Cross(b - a, c - b);
            // A clockwise turn marks a reflex corner, whose triangle would lie outside the
            // outline.
            if (turn < 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (insideTriangle(pts[idx[j]], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // With no turn the corner lies on a straight line: it is removed, but there is no
            // triangle to emit.
            if (turn > 0) emit(a, b, c);
            idx.erase(idx.begin() + static_cast<long>(i));
            cut = true;
            break;
        }
        if (!cut) break;  // a self-crossing outline: keep what was cut so far
    }
    if (idx.size() == 3) emit(pts[idx[0]], pts[idx[1]], pts[idx[2]]);
}

}  // namespace engine
