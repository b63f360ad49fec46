#pragma once

#include <engine/core/Quaternion.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace Corvane {

// Angle and vector helpers of the framework. Angles are degrees, counter-clockwise from +x (0 right,
// 90 up): hit normals, radial volleys, missile flight angles and the weapon modifiers count this way.
class Math2D {
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;

    // In [0, 360); the zero vector gives 90.
    static float VectorAngle(engine::Vector2 v);
    static float VectorAngle(engine::Vector3 v) { return VectorAngle(engine::Vector2{v.x, v.y}); }
    static engine::Vector2 AngleToVector2(float angle);
    static engine::Vector3 AngleToVector3(float angle);
    static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
    static engine::Vector3 ToVector3(engine::Vector2 v, float z) { return {v.x, v.y, z}; }
    // A whole number of degrees about z, 0 to 360 inclusive (one draw of the global generator).
    static engine::Quaternion RandomZRotation();
    static float EaseIn(float from, float to, float t);
    static float InverseLerp(float v, float lower, float upper);
};

}  // namespace Corvane
