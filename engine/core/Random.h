#pragma once

#include <cstdint>

#include <engine/core/Quaternion.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

namespace engine {

// The game's one global random generator. Seeded galaxies, shop stock and wave patterns replay from a seed,
// so the sequence must be the same on every machine and compiler: no standard-library engines or
// distributions are used, only the fixed algorithm below.
//
// Algorithm: Marsaglia's xorshift128 on four 32-bit words (x, y, z, w) = s[0..3]. One step:
//     t = x ^ (x << 11);  x = y;  y = z;  z = w;  w = w ^ (w >> 19) ^ t ^ (t >> 8);  result = w
// InitState(seed) fills the state with the linear recurrence
//     s0 = (uint32)seed,  s1 = s0 * 1812433253 + 1,  s2 = s1 * 1812433253 + 1,  s3 = s2 * 1812433253 + 1
// (all arithmetic modulo 2^32), which can never yield the all-zero state. Before any InitState call the
// state is that of InitState(0); the game seeds it from --seed or from the clock at start-up.
//
// Derived draws:
//     value()            (NextUInt() & 0x7FFFFF) / 8388607.0f: both 0 and 1 reachable
//     Range(int a, int b)   a == b: a;  a < b: a + NextUInt() % (b - a), b excluded;
//                           a > b: a - NextUInt() % (a - b), a value in (b, a]
//     Range(float a, float b)   a + (b - a) * value(), both ends included, computed in float without FMA
// The integer and float draws are bit-exact everywhere. The vector and rotation helpers also go through
// the C maths library's sqrt/sin/cos, so their last bits may differ between C libraries; game rules that
// must replay exactly use the integer and float ranges.
//
// Not thread-safe: use it from the main thread only.
class Random {
public:
    struct State {
        uint32_t s[4];
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(State newState);

    static uint32_t NextUInt();
    // Upper bound excluded; see the class comment for equal and reversed bounds.
    static int Range(int min, int max);
    // Both bounds included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float value();

    // Draws: angle = Range(0, 2 pi), then radius = sqrt(value()).
    static Vector2 insideUnitCircle();
    // Draws: a direction as onUnitSphere, then radius = cbrt(value()).
    static Vector3 insideUnitSphere();
    // Draws: z = Range(-1, 1), then angle = Range(0, 2 pi).
    static Vector3 onUnitSphere();
    // A uniformly distributed 3D rotation (Shoemake's method from three value() draws).
    static Quaternion rotation();
    // A rotation about z by Range(0, 360) degrees.
    static Quaternion rotationZ();

private:
    static State state_;
};

}  // namespace engine
