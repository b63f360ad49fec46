/*
 * Two-float value type with the arithmetic, comparison and geometry that 2D code needs. Most
 * operations are pure functions on copies. Length tests work on squared values where they can and
 * take a root only when a real length is needed. Angle feeds SignedAngle, Project feeds
 * ProjectOnPlane, and Lerp limits t before handing over to LerpUnclamped. The one piece of state
 * carried between calls is the velocity that SmoothDamp reads and writes through the caller's
 * reference.
 */
#pragma once

#include <cassert>
#include <cstdio>
#include <string>

#include <engine/core/Mathf.h>

namespace engine {

// A 2D point or direction: positions on the playfield, UI coordinates, input axes.
// Arithmetic operators are hidden friends, so mixing a Vector2 with a Vector3 in one expression
// (`v2 + v3`) is ambiguous and does not compile: convert one side explicitly.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    // Angle compares this with squared lengths, so it cuts off vectors shorter than about 3.2e-8,
    // far below kEpsilon.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    // Declared const here because Vector2 is still incomplete inside its own body; the inline
    // constexpr definitions follow the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr float operator[](int index) const {
        // With NDEBUG defined the assert vanishes, and any index other than 0 then reads y.
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

    // Unit-length copy; vectors no longer than kEpsilon become zero.
    Vector2 normalized() const {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        const float mag = magnitude();
        // The length is taken before x changes, so both components are divided by the same value.
        // A NaN length fails this test as well and gives zero.
        if (mag > kEpsilon) {
            x /= mag;
            y /= mag;
        } else {
            x = 0.0f;
            y = 0.0f;
        }
    }

    constexpr void Scale(Vector2 s) {
        x *= s.x;
        y *= s.y;
    }

    std::string ToString() const {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
        return buffer;
    }

    // --- operators --------------------------------------------------------------------------------------

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    // Component-wise product, as Scale.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    // Approximate: equal when the difference is shorter than kEpsilon (squared length below 1e-10).
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        // Not transitive: x values 0, 0.000008 and 0.000016 match neighbour to neighbour but not
        // end to end, so this equality does not suit hashed or sorted keys.
        return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    // --- static helpers ---------------------------------------------------------------------------------

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: Min of (1, 5) and (3, 2) is (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Rotated a quarter turn counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqDist = to.sqrMagnitude();
        // Zero distance must return here, before the division below. A negative maxDistanceDelta
        // skips the arrival test, because its square would pass for a positive reach, and moves
        // away from the target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From (0, 0) to (3, 4) with a step of 2: the distance is 5, the direction (0.6, 0.8) and
        // the result (1.2, 1.6).
        return current + to / Mathf::Sqrt(sqDist) * maxDistanceDelta;
    }

    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float fromSq = from.sqrMagnitude();
        const float toSq = to.sqrMagnitude();
        if (fromSq < kEpsilonNormalSqrt || toSq < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1 or -1, where the arc cosine
        // is NaN; the clamp prevents that.
        const float dot =
            Mathf::Clamp(Dot(from, to) / (Mathf::Sqrt(fromSq) * Mathf::Sqrt(toSq)), -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product tells the side: from (1, 0) to (0, 1) it is 1, so the angle is +90;
        // with the arguments swapped it is -1 and the angle -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }

    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
        return v;
    }
    static Vector2 Project(Vector2 v, Vector2 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Vector2{};
        // Dividing by the squared length lets onNormal have any usable length: (2, 3) onto (0, 2)
        // is (0, 2) * (6 / 4) = (0, 3).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector2 ProjectOnPlane(Vector2 v, Vector2 planeNormal) { return v - Project(v, planeNormal); }
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        const float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }

    // Spring towards target (see Mathf::SmoothDamp), limited in speed and never overshooting.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        // Keeps omega finite when smoothTime is zero or negative.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector2 change = current - target;
        const Vector2 originalTo = target;
        change = ClampMagnitude(change, maxSpeed * smoothTime);
        target = current - change;
        const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector2 output = target + (change + temp) * exp;
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Vector2{};
        }
        return output;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
