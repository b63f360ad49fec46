#pragma once

#include <vector>

#include <engine/assets/Json.h>

namespace engine {

// How a curve or clip continues outside its keys.
enum class WrapMode {
    Once = 1,          // clips stop at the end; curves hold the end value
    Loop = 2,          // starts over from the first key
    PingPong = 4,      // runs back and forth between the first and the last key
    Default = 0,       // clips: the clip's own mode; curves: like ClampForever
    ClampForever = 8,  // holds the end value (a clip keeps playing its last frame)
};

// One key of a curve: the value at a time and the slopes (value per second) arriving and leaving.
// An infinite tangent holds the value flat until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};
ENGINE_SERIALIZE(Keyframe, time, value, inTangent, outTangent)

// A value over time made of cubic Hermite segments between keys: speed curves of movers, bullet sway,
// open animations of effects. Authored in data/ as {"keys": [...], "preWrapMode": 8, "postWrapMode": 8}.
struct AnimationCurve {
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // A straight line between two points, held beyond them.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped curve with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at time; 0 for a curve without keys.
    float Evaluate(float time) const;
    // Inserts a key in time order; a key at a time already taken replaces nothing and returns -1.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    int length() const { return static_cast<int>(keys.size()); }

    // Keeps the keys in time order after reading (authored files need not be sorted).
    void OnAfterDeserialize();
};
ENGINE_SERIALIZE(AnimationCurve, keys, preWrapMode, postWrapMode)

}  // namespace engine
