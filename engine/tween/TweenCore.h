#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <engine/core/Object.h>
#include <engine/tween/Ease.h>
#include <engine/tween/Tween.h>

namespace engine::detail {

// The state of one tween, owned by the tween engine (or by the sequence it was put into). Subclasses say
// what a tween animates: Begin takes the start value, Apply writes the value for an eased progress.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    uint64_t id = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool killed = false;
    bool complete = false;
    bool begun = false;  // start values taken
    bool inSequence = false;
    bool hasTarget = false;
    ObjectId target;
    double elapsed = 0.0;  // seconds since creation or the last rewind, delay included
    int completedLoops = 0;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    // False once the bound object is gone: the tween must not touch it again.
    bool TargetAlive() const { return !hasTarget || Object::IsAlive(target); }
    // Seconds from the start to the end of the last loop, delay included; endless tweens count one loop.
    double TotalDuration() const;
    bool Endless() const { return loops < 0; }

    // Moves the tween to `time` (delay included), writing its value and firing the callbacks of every
    // loop end and of the completion it passes.
    void SetTime(double time);
    // Writes the value of one loop at fraction `fraction` of it.
    virtual void ApplyLoop(int loop, double fraction);
    // Writes the end value of the current loop (the last loop for finite tweens).
    void GotoEnd();
    // Writes the start values again (loop 0, fraction 0) when they were taken.
    virtual void RestoreStart();

    // Called by a sequence when it starts a new loop: the children may complete again.
    virtual void ResetForReplay();
    // Forgets the ids of this tween (and of a sequence's children) once it is dropped.
    virtual void UnregisterTree();

protected:
    virtual void Begin() {}
    virtual void Apply(float eased, int loopIndex) = 0;
};

// The list of running tweens and the frame step that advances them.
class TweenEngine {
public:
    static Tween Add(std::unique_ptr<TweenCore> core);
    // A live (not killed) tween by id, top-level or inside a sequence.
    static TweenCore* Find(uint64_t id);
    // Takes a top-level tween out of the frame list so that a sequence can own it; empty when the id
    // names no top-level tween.
    static std::unique_ptr<TweenCore> Detach(uint64_t id);
    static void Unregister(uint64_t id);
    static void Register(TweenCore* core);

    static void Step();
    static int KillTweensOf(ObjectId target, bool complete);
    static int CountTweensOf(ObjectId target);
    static void KillAll(bool complete);
    static int ActiveCount();
    static void Clear();
};

}  // namespace engine::detail
