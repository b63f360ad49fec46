/*
 * Four-float vector offering the same kind of arithmetic, approximate equality, interpolation and
 * projection as the smaller vectors. Here w is an ordinary component: it counts in lengths, dot
 * products and normalizing, and no operation divides by it. Normalize, Distance and MoveTowards
 * all rest on the four-component sqrMagnitude, and Lerp passes its limited t to LerpUnclamped.
 */
#pragma once

#include <cassert>
#include <cstdio>
#include <string>

#include <engine/core/Mathf.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace engine {

// A four-component vector: shader parameters, packed tiling/offset values, colours as plain numbers.
// Converts implicitly from Vector2/Vector3 (missing components 0) and to them (extra ones dropped);
// like the other vectors, mixed-type arithmetic is ambiguous and does not compile.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    // w becomes 0, not 1. Code that needs another w has to use the four-argument constructor or
    // set it afterwards.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT(google-explicit-constructor)
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}          // NOLINT(google-explicit-constructor)
    constexpr operator Vector3() const { return {x, y, z}; }  // NOLINT(google-explicit-constructor)
    constexpr operator Vector2() const { return {x, y}; }     // NOLINT(google-explicit-constructor)

    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    // Returns a reference into this vector, so assigning through it changes the component; the
    // const overload returns a copy. With asserts compiled out, any index outside 0..2 means w.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Enough for comparing lengths without a root, as long as the limit is squared too. A
    // component beyond about 1.8e19 overflows to infinity here, and magnitude follows.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

    // Unit-length copy; vectors no longer than kEpsilon become zero.
    Vector4 normalized() const {
        Vector4 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        const float mag = magnitude();
        // (1, 1, 1, 1) has length 2 and becomes 0.5 in each component; w is scaled like the rest.
        if (mag > kEpsilon) {
            *this /= mag;
        } else {
            *this = Vector4{};
        }
    }

    constexpr void Scale(Vector4 s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }

    std::string ToString() const {
        char buffer[128];
        // snprintf cuts the text to fit, so huge components lose their tail instead of overrunning
        // the buffer. Small ones lose detail: 0.001 prints as 0.00.
        std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f, %.2f)", static_cast<double>(x),
                      static_cast<double>(y), static_cast<double>(z), static_cast<double>(w));
        return buffer;
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }

    // Approximate, with the same threshold as the other vectors.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // NaN and infinite components never match, not even themselves: inf - inf is NaN, which
        // makes this comparison false and operator!= true.
        return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // t may lie outside 0..1: from 0 to 10, t = 1.5 gives 15. At t = 1 the result equals b
        // only up to rounding, since b - a is rounded first when the two differ greatly in size.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sqDist = to.sqrMagnitude();
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From zero to (2, 2, 2, 2) the distance is 4, so a step of 1 gives 0.5 in each component.
        return current + to / Mathf::Sqrt(sqDist) * maxDistanceDelta;
    }
    static Vector4 Project(Vector4 v, Vector4 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Vector4{};
        // onNormal need not be unit length: (1, 2, 3, 4) onto (0, 0, 0, 2) is scaled by 8 / 4,
        // giving (0, 0, 0, 4).
        return onNormal * (Dot(v, onNormal) / sq);
    }
};

// inline lets many source files include this header without duplicate definitions, and constexpr
// makes the values usable in constant expressions.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
