#pragma once

#include <engine/core/Vector2.h>

// Angle arithmetic in degrees for aiming and spawn directions. 0 points up (+y) and angles grow
// counter-clockwise, so 90 points left; every angle returned lies in [0, 360).
class MathHelper {
public:
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Deg2Rad = 0.017453292f;

    static float AngleBetweenPoints(engine::Vector2 from, engine::Vector2 to);
    static float AngleOfVector(engine::Vector2 direction);
    static float AddAngles(float a, float b);
    static float NormalizeAngle(float a);
    static engine::Vector2 DirectionFromAngle(float a);
};
