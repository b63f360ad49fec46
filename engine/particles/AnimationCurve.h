#pragma once

#include <initializer_list>
#include <vector>

namespace engine {
// The animation layer has curve and gradient types of the same names; these live apart so that both
// can be linked into one program.
inline namespace particle_curves {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve through keyframes with cubic Hermite segments between them; before the first and after
// the last key it holds the end values. Used by particle modules and by anything that maps a
// time or a fraction to a value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    int AddKey(Keyframe key);
    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace particle_curves
}  // namespace engine
