#include <engine/core/Random.h>

#include <cmath>

namespace engine {

namespace {

constexpr uint32_t kInitMultiplier = 1812433253u;
constexpr float kTwoPi = 6.28318530717958647692f;

constexpr Random::State StateFromSeed(int seed) {
    Random::State state{};
    state.s[0] = static_cast<uint32_t>(seed);
    for (int i = 1; i < 4; ++i) state.s[i] = state.s[i - 1] * kInitMultiplier + 1u;
    return state;
}

// a * b + c with the product rounded to float first. A compiler may otherwise fuse the two into one FMA
// on machines that have it, which changes the last bit and with it every seeded float range.
float MulAddUnfused(float a, float b, float c) {
    volatile float product = a * b;
    return product + c;
}

}  // namespace

Random::State Random::state_ = StateFromSeed(0);

void Random::InitState(int seed) {
    state_ = StateFromSeed(seed);
}

Random::State Random::state() {
    return state_;
}

void Random::SetState(State newState) {
    state_ = newState;
}

uint32_t Random::NextUInt() {
    uint32_t* s = state_.s;
    const uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // 64-bit: the width of a range like (INT_MIN, INT_MAX) does not fit an int.
    if (min < max) {
        const uint32_t width = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % width);
    }
    const uint32_t width = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - NextUInt() % width);
}

float Random::Range(float min, float max) {
    const float result = MulAddUnfused(max - min, value(), min);
    // Rounding of the sum may step just past a bound; the draw is defined to stay between them.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return result < low ? low : (result > high ? high : result);
}

float Random::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, kTwoPi);
    const float radius = std::sqrt(value());
    return Vector2(radius * std::cos(angle), radius * std::sin(angle));
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, kTwoPi);
    const float ring = std::sqrt(1.0f - z * z);
    return Vector3(ring * std::cos(angle), ring * std::sin(angle), z);
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    const float radius = std::cbrt(value());
    return Vector3(direction.x * radius, direction.y * radius, direction.z * radius);
}

Quaternion Random::rotation() {
    // Shoemake: two independent angles and a split of the unit length between the two complex halves.
    const float u1 = value();
    const float u2 = value();
    const float u3 = value();
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    const float theta1 = kTwoPi * u2;
    const float theta2 = kTwoPi * u3;
    return Quaternion(a * std::sin(theta1), a * std::cos(theta1), b * std::sin(theta2), b * std::cos(theta2));
}

Quaternion Random::rotationZ() {
    return Quaternion::Euler(0.0f, 0.0f, Range(0.0f, 360.0f));
}

}  // namespace engine
