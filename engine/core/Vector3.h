/*
 * Three-float counterpart of Vector2, adding a cross product and the implicit conversions that let
 * 2D and 3D code exchange values. The in-place operators are built on the free ones, and the
 * static helpers return new values. Cross supplies the sign for SignedAngle, while ClampMagnitude
 * supplies the speed limit for SmoothDamp. A caller of SmoothDamp has to keep one velocity
 * variable per moving value and pass the same one on each step.
 */
#pragma once

#include <cassert>
#include <cstdio>
#include <string>

#include <engine/core/Mathf.h>
#include <engine/core/Vector2.h>

namespace engine {

// A 3D point or direction: transform positions, scales and Euler angles. Converts implicitly to and
// from Vector2 (z dropped / z = 0). Operators are hidden friends, so `Vector2 + Vector3` is ambiguous
// and does not compile: write `Vector3(v2) + v3` or `v2 + Vector2(v3)`.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // Implicit on purpose: 2D gameplay positions feed 3D transforms with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}       // NOLINT(google-explicit-constructor)
    // Passing a Vector3 where a Vector2 is expected compiles silently and loses z, so a distance
    // or angle computed that way is flat: (0, 0, 5) becomes (0, 0).
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT(google-explicit-constructor)

    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

    // Unit-length copy; vectors no longer than kEpsilon become zero.
    Vector3 normalized() const {
        Vector3 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize() {
        const float mag = magnitude();
        if (mag > kEpsilon) {
            x /= mag;
            y /= mag;
            z /= mag;
        } else {
            x = y = z = 0.0f;
        }
    }

    constexpr void Scale(Vector3 s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }

    std::string ToString() const {
        char buffer[96];
        std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f)", static_cast<double>(x),
                      static_cast<double>(y), static_cast<double>(z));
        return buffer;
    }

    // --- operators --------------------------------------------------------------------------------------

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // The argument is a copy, so v += v and v -= v read the old value for every component.
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    // Approximate: equal when the difference is shorter than kEpsilon (squared length below 1e-10).
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return (a - b).sqrMagnitude() < kEpsilon * kEpsilon;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    // --- static helpers ---------------------------------------------------------------------------------

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right-handed cross product: Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b flips the result, and parallel or zero inputs give zero. SignedAngle
        // relies on that flip to tell the direction of the turn.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    // Returns a unit copy and leaves the argument alone, unlike the member Normalize(), which
    // changes the vector in place.
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 to = target - current;
        const float sqDist = to.sqrMagnitude();
        // Returning target itself rather than a computed point makes repeated calls settle on it
        // exactly, with no rounding error left over.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + to / Mathf::Sqrt(sqDist) * maxDistanceDelta;
    }

    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float fromSq = from.sqrMagnitude();
        const float toSq = to.sqrMagnitude();
        if (fromSq < kEpsilonNormalSqrt || toSq < kEpsilonNormalSqrt) return 0.0f;
        // The roots are taken before multiplying: two squared lengths of 1e20 give 1e10 * 1e10,
        // while their direct product, 1e40, would overflow a float.
        const float dot =
            Mathf::Clamp(Dot(from, to) / (Mathf::Sqrt(fromSq) * Mathf::Sqrt(toSq)), -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when from -> to turns counter-clockwise about axis (right-hand rule).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Only the sign comes from axis, so its length does not matter: right to up is +90 about
        // forward and -90 about back. The size is the full angle between the vectors, not one
        // measured in the plane around axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // A vector within the limit comes back untouched, and a zero vector never reaches the
        // division. An infinite maxLength means no limit, so SmoothDamp accepts an infinite
        // maxSpeed.
        if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Vector3{};
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Takes away the part along the normal and keeps the rest. If planeNormal is so short that
    // Project gives zero, v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        // A true mirror image needs a unit-length inNormal: (1, -1, 0) against up has a dot of -1,
        // so 2 * up is added, giving (1, 1, 0). A longer normal scales the added part by its
        // squared length.
        return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
    }

    // Spring towards target (see Mathf::SmoothDamp), limited in speed and never overshooting.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector3 change = current - target;
        const Vector3 originalTo = target;
        // Capping the gap caps the speed: with maxSpeed 4 and smoothTime 1, a gap of 10 counts as
        // 4. The spring then pulls towards a point 4 units ahead, and originalTo keeps the real
        // goal for the overshoot test.
        change = ClampMagnitude(change, maxSpeed * smoothTime);
        target = current - change;
        // Uses the velocity from the previous step, so it has to be computed before
        // currentVelocity is overwritten. With deltaTime 0 it is zero, and the velocity stays as
        // it was.
        const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        // Starting at rest 10 units away, with smoothTime 1, deltaTime 0.5 and no speed limit,
        // this step covers about 7.37 units and leaves a velocity of about 7.37 units per second.
        Vector3 output = target + (change + temp) * exp;
        // Positive when output lies beyond the goal as seen from current: with the goal at 1 and
        // output at 1.2 it is 1 * 0.2, and the step ends on the goal instead.
        if (Dot(originalTo - current, output - originalTo) > 0.0f) {
            output = originalTo;
            // output equals originalTo by now, so the velocity becomes zero; the deltaTime test
            // avoids 0 / 0.
            currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Vector3{};
        }
        return output;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
