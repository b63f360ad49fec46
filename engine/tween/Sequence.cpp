/*
 * Places tweens, pauses and callbacks on one timeline and plays them from the sequence's own time.
 * The Sequence handle looks up its core and picks a start time; the core then takes the child out
 * of the engine's running list, owns it and widens the timeline. On a step, SetTime of the base
 * class calls ApplyLoop, which sets the children reached so far to their local time. Callbacks may
 * add parts during that walk, so Insert parks them in pending_ until the outermost walk is over.
 */
#include <engine/tween/Sequence.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <engine/core/Log.h>
#include <engine/tween/SequenceCore.h>
#include <engine/tween/TweenCore.h>

namespace engine {

using detail::SequenceCore;
using detail::TweenEngine;

namespace {

// Null for a finished or killed sequence and for an id that belongs to a plain tween; the calls
// below then do nothing.
SequenceCore* Core(uint64_t id) {
    return dynamic_cast<SequenceCore*>(TweenEngine::Find(id));
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (SequenceCore* seq = Core(id())) seq->Add(seq->EndTime(), tween.id());
    return *this;
}

// After appending a 2 s and a 1 s tween the last start is 2, so the joined one starts at 2 as
// well. An interval does not move the last start, but Insert and callbacks do.
Sequence& Sequence::Join(Tween tween) {
    if (SequenceCore* seq = Core(id())) seq->Add(seq->LastStart(), tween.id());
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (SequenceCore* seq = Core(id())) seq->Add(std::max(0.0f, time), tween.id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = Core(id())) seq->AddInterval(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* seq = Core(id())) seq->AddCallback(seq->EndTime(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (SequenceCore* seq = Core(id())) seq->AddCallback(std::max(0.0f, time), std::move(callback));
    return *this;
}

namespace detail {

namespace {

// A zero-length child whose completion is the callback.
class CallbackTween : public TweenCore {
protected:
    void Apply(float, int) override {}
};

}  // namespace

// An ease on a sequence bends the time of all its children; Linear keeps their timing as authored.
SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

float SequenceCore::EndTime() const {
    return std::max(end_, static_cast<float>(duration));
}

void SequenceCore::Add(float start, uint64_t childId) {
    if (childId == id) {
        Log::Warning("a sequence cannot contain itself");
        return;
    }
    // Detach moves ownership here but leaves the id registered, so the caller's handle still
    // reaches the child. It searches only the running list, so a child of a sequence cannot be
    // added a second time.
    std::unique_ptr<TweenCore> child = TweenEngine::Detach(childId);
    if (!child) {
        Log::Warning(
            "tween is not running on its own (finished, killed or already in a sequence); "
            "not added to the sequence");
        return;
    }
    if (child->Endless()) {
        Log::Warning("an endless tween in a sequence plays one loop");
        child->loops = 1;
    }
    child->inSequence = true;
    child->elapsed = 0.0;
    Insert(start, std::move(child));
}

void SequenceCore::AddInterval(float seconds) {
    end_ = EndTime() + seconds;
    duration = end_;
}

void SequenceCore::AddCallback(float time, std::function<void()> callback) {
    auto child = std::make_unique<CallbackTween>();
    child->onComplete = std::move(callback);
    child->inSequence = true;
    // Add gives the child its id and registers it; Detach takes it straight back, so the engine
    // does not step it on its own.
    Tween handle = TweenEngine::Add(std::move(child));
    Insert(time, TweenEngine::Detach(handle.id()));
}

void SequenceCore::Insert(float start, std::unique_ptr<TweenCore> child) {
    lastStart_ = start;
    // Delay and loops are counted here, so set them before adding: start 1, delay 0.5 and two
    // loops of 1 s end at 3.5.
    end_ = std::max(EndTime(), start + static_cast<float>(child->TotalDuration()));
    duration = end_;
    if (walking_) {
        pending_.push_back(Child{start, std::move(child)});
        return;
    }
    // Keep children ordered by start time so that a later child writes last when two share a property.
    auto pos = std::upper_bound(children_.begin(), children_.end(), start,
                                [](float s, const Child& c) { return s < c.start; });
    children_.insert(pos, Child{start, std::move(child)});
}

// Must run with walking_ false, or Insert would put the parts back into pending_.
void SequenceCore::InsertPending() {
    std::vector<Child> added;
    added.swap(pending_);
    for (auto& c : added) Insert(c.start, std::move(c.tween));
}

void SequenceCore::ApplyLoop(int loop, double fraction) {
    if (loop != currentLoop_) {
        currentLoop_ = loop;
        // Children may complete and fire callbacks again in the new loop, but keep the start
        // values taken when they first began.
        for (auto& c : children_) c.tween->ResetForReplay();
    }
    const bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // In a 4 s Yoyo timeline with a linear ease, a quarter into loop 1 gives 0.75, so t is 3 s.
    const double t = EaseValue(ease, static_cast<float>(backward ? 1.0 - fraction : fraction)) * duration;
    // Children's callbacks may append to this sequence: those parts wait in pending_ until the walk ends.
    const bool outer = !walking_;
    walking_ = true;
    for (auto& c : children_) {
        TweenCore* child = c.tween.get();
        if (child->killed || !child->TargetAlive()) continue;
        const double local = t - c.start;
        // Children not reached yet leave their property to the ones before them.
        if (local < 0.0) continue;
        // A child past its end is held there: start 1 and length 0.5 at time 2 give 0.5. Its
        // complete flag keeps onComplete from firing again.
        child->SetTime(std::min(local, child->TotalDuration()));
    }
    // A child's callback can re-enter this walk by completing the sequence. If the inner walk
    // cleared the flag, an insertion could move children_ under the outer loop.
    if (outer) {
        walking_ = false;
        InsertPending();
    }
}

void SequenceCore::RestoreStart() {
    const bool outer = !walking_;
    walking_ = true;
    // Back to front, so the first child's start value is the one that stays.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        TweenCore* child = it->tween.get();
        if (!child->killed && child->TargetAlive()) child->RestoreStart();
        child->ResetForReplay();
        child->elapsed = 0.0;
    }
    currentLoop_ = 0;
    if (outer) {
        walking_ = false;
        InsertPending();
    }
}

void SequenceCore::ResetForReplay() {
    TweenCore::ResetForReplay();
    for (auto& c : children_) c.tween->ResetForReplay();
    currentLoop_ = 0;
}

// The engine's map holds raw pointers to the children owned here, so their ids must be erased
// before the children are freed, or Find would follow dead pointers.
void SequenceCore::UnregisterTree() {
    for (auto& c : children_) c.tween->UnregisterTree();
    for (auto& c : pending_) c.tween->UnregisterTree();
    TweenCore::UnregisterTree();
}

}  // namespace detail

}  // namespace engine
