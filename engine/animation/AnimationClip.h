#pragma once

#include <functional>
#include <string>
#include <vector>

#include <engine/animation/AnimationCurve.h>

namespace engine {

class GameObject;
class Transform;

// A channel of a transform that a clip can drive.
enum class TransformChannel {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

// One curve of a clip and what it drives: a transform channel of the object at `path` below the animated
// object ("" is the object itself, "Lid/Hinge" walks down), or any property through `apply`.
struct AnimationBinding {
    std::string path;
    AnimationCurve curve;
    TransformChannel channel = TransformChannel::LocalPositionX;
    // When set, called with the object at `path` and the curve's value instead of writing the channel.
    std::function<void(GameObject&, float)> apply;
};

// A call placed at a time of a clip; fired once each time playback passes that time.
struct AnimationEvent {
    float time = 0.0f;
    std::function<void()> callback;
};

// A named piece of animation: curves over a length of time and the events along it. Built by the prefab
// builders of the objects that carry them (a crate's lid, an explosion flash).
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; when 0, the last key time of the bindings
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationBinding> bindings;
    std::vector<AnimationEvent> events;

    float Length() const;
    // Writes every binding's value at `time` (seconds into the clip) onto the objects below `root`.
    // A missing path is skipped.
    void SampleAnimation(GameObject& root, float time) const;
    // Fires the events with from < time <= to (forward) or to <= time < from (backward).
    void FireEvents(float from, float to) const;
};

}  // namespace engine
