/*
 * Starts tweens by building a core, setting its duration and handing ownership to
 * TweenEngine::Add, which gives back the handle. The starters for a Transform keep a raw pointer
 * to it and bind the tween with SetTarget; that binding is what stops the pointer being used once
 * the transform is gone. Rotations have a core of their own, which takes its start values in Begin
 * and rebuilds the rotation from eased progress and loop index on every write. Kill and query
 * calls pass on to the engine, by object id where they concern one object.
 */
#include <engine/tween/Tweens.h>

#include <engine/core/Quaternion.h>
#include <engine/core/Transform.h>
#include <engine/tween/SequenceCore.h>

namespace engine {

namespace {

// Rotation of a transform, by the shortest way or through the Euler angles.
class RotateTween : public detail::TweenCore {
public:
    // The start rotation is not read here but in Begin, so the turn starts from wherever the
    // transform is at that moment.
    RotateTween(Transform& transform, Vector3 to, RotateMode mode, bool local)
        : transform_(&transform), to_(to), mode_(mode), local_(local) {}

protected:
    void Begin() override {
        startRotation_ = local_ ? transform_->localRotation() : transform_->rotation();
        startEuler_ = startRotation_.eulerAngles();
        // With a start of (0, 30, 0) and to_ of (0, 90, 0), a relative tween ends at 120 degrees
        // with a change of 90, an absolute one at 90 with a change of 60.
        const Vector3 end = relative ? startEuler_ + to_ : to_;
        change_ = end - startEuler_;
        endRotation_ = Quaternion::Euler(end);
        // The turn is end * inverse(start), so its axis lies in the outer frame and Apply must
        // multiply it on the left of the start rotation; on the right it would turn about a
        // different axis.
        float angle = 0.0f;
        (endRotation_ * Quaternion::Inverse(startRotation_)).ToAngleAxis(angle, loopAxis_);
        loopAngle_ = angle;
    }

    void Apply(float eased, int loopIndex) override {
        Quaternion q;
        if (mode_ == RotateMode::FastBeyond360) {
            // Angles are blended as plain numbers, so whole turns survive: with a change of (0,
            // 720, 0), loop 1 at eased 0.25 is 720 * 1.25 = 900 degrees past the start.
            q = Quaternion::Euler(startEuler_ + change_ * (static_cast<float>(loopIndex) + eased));
        } else {
            // Each loop index continues from where the one before ended: with a loop angle of 90,
            // loop 2 runs from 180 to 270 degrees past the start.
            const Quaternion base =
                loopIndex == 0 ? startRotation_
                               : Quaternion::AngleAxis(loopAngle_ * loopIndex, loopAxis_) * startRotation_;
            const Quaternion end = Quaternion::AngleAxis(loopAngle_, loopAxis_) * base;
            // Unclamped, so an ease that goes above 1 or below 0 carries the rotation past its
            // ends.
            q = Quaternion::SlerpUnclamped(base, end, eased);
        }
        if (local_) {
            transform_->SetLocalRotation(q);
        } else {
            transform_->SetRotation(q);
        }
    }

private:
    Transform* transform_;  // guarded by the tween's target: never touched once the transform is gone
    Vector3 to_;
    RotateMode mode_;
    bool local_;
    Quaternion startRotation_;
    Quaternion endRotation_;
    Vector3 startEuler_;
    Vector3 change_;
    Vector3 loopAxis_{0, 0, 1};
    float loopAngle_ = 0.0f;
};

}  // namespace

// No target is set here, so whatever onValue captures must outlive the tween, unless the caller
// binds or kills it through the handle.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto core = std::make_unique<detail::ValueTween>(from, to, std::move(onValue));
    core->duration = duration;
    return detail::TweenEngine::Add(std::move(core));
}

Tween Tweens::Move(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return To<Vector3>([t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, to,
                       duration)
        .SetTarget(transform);
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return To<Vector3>([t] { return t->localPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); },
                       to, duration)
        .SetTarget(transform);
}

Tween Tweens::MoveBy(Transform& transform, const Vector3& offset, float duration) {
    Transform* t = &transform;
    auto core = std::make_unique<detail::PropertyTween<Vector3>>(
        [t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, offset);
    // Settings on the core have to come before Add, because the move leaves `core` null.
    core->SetAdditive();
    core->duration = duration;
    return detail::TweenEngine::Add(std::move(core)).SetTarget(transform);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& eulerTo, float duration, RotateMode mode) {
    auto core = std::make_unique<RotateTween>(transform, eulerTo, mode, false);
    core->duration = duration;
    return detail::TweenEngine::Add(std::move(core)).SetTarget(transform);
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& eulerTo, float duration, RotateMode mode) {
    auto core = std::make_unique<RotateTween>(transform, eulerTo, mode, true);
    core->duration = duration;
    return detail::TweenEngine::Add(std::move(core)).SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return To<Vector3>([t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, to,
                       duration)
        .SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

Tween Tweens::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, Color to,
                      float duration) {
    return To<Color>(std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                   float duration) {
    // This copies the getter and must stay ahead of the next lambda, which moves it away.
    auto get = [getter] { return getter().a; };
    auto set = [getter = std::move(getter), setter = std::move(setter)](const float& a) {
        // The colour is read afresh at every step, so red, green or blue changed by other code
        // meanwhile is written back unchanged.
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To<float>(std::move(get), std::move(set), alpha, duration);
}

Sequence Tweens::MakeSequence() {
    // The engine owns the sequence core; the returned Sequence refers to it by id.
    Tween t = detail::TweenEngine::Add(std::make_unique<detail::SequenceCore>());
    return Sequence(t.id());
}

int Tweens::KillTweensOf(const Object& target, bool complete) {
    return detail::TweenEngine::KillTweensOf(target.id(), complete);
}

bool Tweens::IsTweening(const Object& target) {
    return detail::TweenEngine::CountTweensOf(target.id()) > 0;
}

void Tweens::KillAll(bool complete) {
    detail::TweenEngine::KillAll(complete);
}

int Tweens::ActiveCount() {
    return detail::TweenEngine::ActiveCount();
}

}  // namespace engine
