/*
 * Turns a clip's curves into values on scene objects and runs the callbacks placed along it.
 * SampleAnimation finds each binding's object from the root, evaluates the curve, and calls the
 * binding's own function or writes one transform channel. FireEvents compares plain times and
 * knows nothing of wrapping, so the caller must split a looping step into intervals within the
 * clip.
 */
#include <engine/animation/AnimationClip.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

namespace engine {

namespace {

// Reads the whole vector, replaces one component and writes it back, so separate bindings can
// drive different axes of the same object.
void WriteChannel(Transform& t, TransformChannel channel, float v) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    switch (channel) {
        case TransformChannel::LocalPositionX:
            p.x = v;
            t.SetLocalPosition(p);
            return;
        case TransformChannel::LocalPositionY:
            p.y = v;
            t.SetLocalPosition(p);
            return;
        case TransformChannel::LocalPositionZ:
            p.z = v;
            t.SetLocalPosition(p);
            return;
        case TransformChannel::LocalScaleX:
            s.x = v;
            t.SetLocalScale(s);
            return;
        case TransformChannel::LocalScaleY:
            s.y = v;
            t.SetLocalScale(s);
            return;
        case TransformChannel::LocalScaleZ:
            s.z = v;
            t.SetLocalScale(s);
            return;
        default:
            break;
    }
    Vector3 e = t.localEulerAngles();
    if (channel == TransformChannel::LocalEulerX) e.x = v;
    if (channel == TransformChannel::LocalEulerY) e.y = v;
    if (channel == TransformChannel::LocalEulerZ) e.z = v;
    t.SetLocalEulerAngles(e);
}

}  // namespace

float AnimationClip::Length() const {
    // An explicit length wins even when keys lie beyond it.
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const auto& b : bindings) {
        // The last key has the latest time only while the curve's keys are sorted.
        if (!b.curve.keys.empty()) end = std::max(end, b.curve.keys.back().time);
    }
    return end;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const auto& b : bindings) {
        // The path is resolved on every sample, so changes in the hierarchy take effect without
        // rebuilding the clip.
        Transform* t = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
        if (!t) continue;
        const float v = b.curve.Evaluate(time);
        if (b.apply) {
            b.apply(t->gameObject(), v);
        } else {
            WriteChannel(*t, b.channel, v);
        }
    }
}

void AnimationClip::FireEvents(float from, float to) const {
    // Collect first: a callback may replace this clip (and its event list) on the component playing it.
    std::vector<std::function<void()>> due;
    for (const auto& e : events) {
        // Leaving out the start and including the end makes adjoining steps fire an event once:
        // one at 0.5 belongs to (0, 0.5], not to (0.5, 1]. Equal times fire nothing.
        const bool passed = to >= from ? (e.time > from && e.time <= to) : (e.time < from && e.time >= to);
        // Callbacks run in list order, not sorted by time.
        if (passed && e.callback) due.push_back(e.callback);
    }
    for (const auto& callback : due) Runtime::Guard("animation event", nullptr, callback);
}

}  // namespace engine
