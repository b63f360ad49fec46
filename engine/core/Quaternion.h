#pragma once

#include <string>

#include <engine/core/Mathf.h>
#include <engine/core/Vector3.h>

namespace engine {

// A rotation as a unit quaternion: transform rotations, aiming, turning towards targets.
// Euler angles are degrees, applied Z first, then X, then Y (q = qy * qx * qz); positive angles turn
// by the right-hand rule, so Euler(0, 0, 90) turns right into up and Euler(90, 0, 0) turns up into
// forward (0, 0, 1).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Two rotations compare equal when their dot product exceeds 1 - kEpsilon.
    static constexpr float kEpsilon = 0.000001f;

    static const Quaternion identity;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr float operator[](int index) const {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Euler angles in degrees, each in [0, 360). X comes out in [0, 90] or [270, 360); at the poles
    // (X = +-90) the whole yaw is reported in Y and Z is 0.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler);
    void SetEulerAngles(float xDeg, float yDeg, float zDeg) { SetEulerAngles(Vector3{xDeg, yDeg, zDeg}); }

    Quaternion normalized() const;
    void Normalize();

    // Angle in degrees in [0, 360] and unit axis; the axis is (1, 0, 0) for no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetFromToRotation(Vector3 fromDirection, Vector3 toDirection);
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::up);

    std::string ToString() const;

    // --- construction -----------------------------------------------------------------------------------

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation of angle degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The shortest rotation taking fromDirection onto toDirection.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // Rotation whose forward (+z) points along forward and whose up is as close to up as possible.
    // A zero forward gives identity; an up parallel to forward falls back to the shortest turn.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);

    // --- queries and blends -----------------------------------------------------------------------------

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Inverse rotation (conjugate over squared norm).
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }
    // Angle between two rotations in degrees; 0 when they compare equal.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the short way (t clamped); cheaper than Slerp, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta; a negative delta turns away.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // --- operators --------------------------------------------------------------------------------------

    // Composition: (a * b) applied to a vector rotates by b first, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector (q assumed unit).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }

    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
