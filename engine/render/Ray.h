#pragma once

#include <optional>

#include <engine/core/Vector3.h>

namespace engine {

// A half line from an origin along a unit direction: what a camera casts through a screen point.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane by unit normal and signed distance from the origin (points p with dot(n, p) + distance = 0).
struct Plane {
    Vector3 normal{0, 0, -1};
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    // The distance along the ray to the plane, or nothing when the ray is parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const {
        const float denom = Vector3::Dot(ray.direction, normal);
        if (denom > -1e-6f && denom < 1e-6f) return std::nullopt;
        const float t = -(Vector3::Dot(ray.origin, normal) + distance) / denom;
        if (t < 0) return std::nullopt;
        return t;
    }
};

}  // namespace engine
