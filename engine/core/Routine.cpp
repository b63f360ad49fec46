/*
 * Steps coroutines and timed invokes from the frame loop. Each started coroutine becomes a task
 * with a stack of coroutine frames, innermost last, and only the top one is resumed. An awaiter
 * leaves a wait in the promise of the suspended frame; StepTask tests it through Ready and resumes
 * the frame once it is over. A stopped task keeps its list entry until RunRoutines erases it, so
 * the list can be walked while routines start and stop one another.
 */
#include <engine/core/Routine.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/detail/EngineState.h>
#include <engine/core/detail/Routines.h>

namespace engine {
namespace {

bool g_inEndOfFramePhase = false;

bool Ready(const WaitState& w, detail::RoutinePhase phase) {
    using K = WaitState::Kind;
    const uint64_t frame = Time::frameCount();
    if (w.kind == K::None) return true;
    // A parent becomes ready only when StepTask removes its finished child and clears this wait.
    if (w.kind == K::Nested) return false;
    if (phase == detail::RoutinePhase::EndOfFrame) return w.kind == K::EndOfFrame && frame > w.afterFrame;
    // Even a zero-length wait costs a frame: one begun in frame 10 is first tested in frame 11.
    if (frame <= w.afterFrame) return false;
    switch (w.kind) {
        case K::NextFrame:
            return true;
        case K::GameTime:
            return Time::timeAsDouble() >= w.until;
        case K::RealTime:
        case K::Task:
            return Time::realtimeSinceStartupAsDouble() >= w.until;
        case K::Predicate:
            return w.predicate && w.predicate();
        default:
            return false;
    }
}

// Innermost first, so a child never outlives the parent locals it may refer to. Routine::Release
// has already emptied the parent's Routine object, so no frame is destroyed twice.
void DestroyFrames(detail::RoutineTask& task) {
    while (!task.stack.empty()) {
        task.stack.back().destroy();
        task.stack.pop_back();
    }
}

}  // namespace

Routine RoutinePromise::get_return_object() {
    return Routine{Routine::Handle::from_promise(*this)};
}

void Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    detail::RoutineTask* task = parent.promise().task;
    Handle child = Release();
    if (!task) {
        // Awaited outside a started routine: nothing will ever resume it.
        Log::Error("a routine can only be awaited from a routine started with StartCoroutine");
        child.destroy();
        return;
    }
    child.promise().task = task;
    parent.promise().wait = WaitState{WaitState::Kind::Nested, 0, 0, {}};
    // Control now returns to the loop in StepTask, which finds the child on top with no wait and
    // runs it in the same step.
    task->stack.push_back(child);
}

namespace detail {

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    WaitState w = state;
    w.afterFrame = Time::frameCount();
    // Waiting for the end of the frame from outside the end-of-frame step means this frame's end.
    if (w.kind == WaitState::Kind::EndOfFrame && !g_inEndOfFramePhase) w.afterFrame = Time::frameCount() - 1;
    h.promise().wait = std::move(w);
}

// Runs the task until its top frame has to wait, the stack empties or it is stopped. While running
// is set, a stop request only sets the flag, because a coroutine frame must not be destroyed while
// it executes; the frames go at the end here.
void StepTask(RoutineTask& task, RoutinePhase phase) {
    task.running = true;
    while (!task.stack.empty() && !task.stopped) {
        Routine::Handle h = task.stack.back();
        RoutinePromise& p = h.promise();
        if (!Ready(p.wait, phase)) break;
        // Cleared before resuming, since the next co_await writes its new wait during resume().
        p.wait = WaitState{};
        h.resume();
        // An exception in a nested routine ends the whole task; it is logged here and does not
        // reach the awaiting parent.
        if (p.exception) {
            try {
                std::rethrow_exception(p.exception);
            } catch (const std::exception& e) {
                Log::Exception(e, "routine of " + (task.owner ? task.owner->name() : std::string("?")));
            } catch (...) {
                Log::Error("routine ended by an unknown exception");
            }
            task.stopped = true;
            break;
        }
        if (h.done()) {
            h.destroy();
            task.stack.pop_back();
            // The parent's Nested wait ends here, so the loop resumes it in the same frame.
            if (!task.stack.empty()) task.stack.back().promise().wait = WaitState{};
        }
    }
    task.running = false;
    if (task.stopped) DestroyFrames(task);
}

void RunRoutines(RoutinePhase phase) {
    auto& st = State();
    g_inEndOfFramePhase = phase == RoutinePhase::EndOfFrame;
    // Tasks started while stepping are appended and not ready before the next frame.
    for (size_t i = 0; i < st.routines.size(); ++i) {
        RoutineTask* task = st.routines[i].get();
        if (task->stopped || task->stack.empty()) continue;
        StepTask(*task, phase);
    }
    g_inEndOfFramePhase = false;
    std::erase_if(st.routines, [](const std::unique_ptr<RoutineTask>& t) {
        // A running task is still in use by a StepTask further up the call stack.
        if (t->running) return false;
        if (t->stopped || t->stack.empty()) {
            DestroyFrames(*t);
            return true;
        }
        return false;
    });
}

void StopRoutinesOf(const Component* c) {
    for (auto& t : State().routines) {
        if (t->owner != c) continue;
        t->stopped = true;
        if (!t->running) DestroyFrames(*t);
    }
}

void RunInvokes() {
    auto& st = State();
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < st.invokes.size(); ++i) {
        InvokeEntry* e = st.invokes[i].get();
        if (e->cancelled || !Object::IsAlive(e->ownerId)) {
            e->cancelled = true;
            continue;
        }
        if (now < e->dueTime) continue;
        if (e->repeatRate > 0) {
            // Advances from the due time, not from now, so the rhythm holds: due 1.0, rate 0.5,
            // now 1.7 gives one call and a next due time of 1.5, caught up in the next frame.
            e->dueTime += e->repeatRate;
        } else {
            e->cancelled = true;
        }
        // Copy: the call may add invokes and move the vector.
        std::function<void()> fn = e->fn;
        Runtime::Guard("Invoke", e->owner, fn);
    }
    std::erase_if(st.invokes, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

}  // namespace detail

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (engineState().destroyed || !gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    auto& st = detail::State();
    auto task = std::make_unique<detail::RoutineTask>();
    // Incremented first, because id 0 means no routine.
    task->id = ++st.nextRoutineId;
    task->owner = this;
    task->ownerId = id();
    Routine::Handle h = routine.Release();
    h.promise().task = task.get();
    task->stack.push_back(h);
    detail::RoutineTask* raw = task.get();
    st.routines.push_back(std::move(task));
    // Runs up to the first wait before returning, so the handle may name a routine that has
    // already finished.
    detail::StepTask(*raw, detail::RoutinePhase::Update);
    return Coroutine{raw->id};
}

void Component::StopCoroutine(Coroutine handle) {
    if (!handle) return;
    for (auto& t : detail::State().routines) {
        if (t->id == handle.id && t->owner == this) {
            t->stopped = true;
            if (!t->running) DestroyFrames(*t);
        }
    }
}

void Component::StopAllCoroutines() {
    detail::StopRoutinesOf(this);
}

namespace {
// Leaves afterFrame at 0; WaitAwaiter::await_suspend fills it in when the routine suspends.
detail::WaitAwaiter Make(WaitState::Kind kind, double until = 0, std::function<bool()> pred = {}) {
    WaitState w;
    w.kind = kind;
    w.until = until;
    w.predicate = std::move(pred);
    return detail::WaitAwaiter{std::move(w)};
}
}  // namespace

detail::WaitAwaiter WaitForSeconds::operator co_await() const {
    // The deadline is fixed when co_await is reached, and negative seconds count as 0.
    return Make(WaitState::Kind::GameTime, Time::timeAsDouble() + std::max(0.0f, seconds));
}
detail::WaitAwaiter WaitForSecondsRealtime::operator co_await() const {
    return Make(WaitState::Kind::RealTime, Time::realtimeSinceStartupAsDouble() + std::max(0.0f, seconds));
}
detail::WaitAwaiter NextFrame::operator co_await() const {
    return Make(WaitState::Kind::NextFrame);
}
detail::WaitAwaiter WaitForEndOfFrame::operator co_await() const {
    return Make(WaitState::Kind::EndOfFrame);
}
detail::WaitAwaiter WaitUntil::operator co_await() const {
    return Make(WaitState::Kind::Predicate, 0, predicate);
}
detail::WaitAwaiter WaitWhile::operator co_await() const {
    auto p = predicate;
    return Make(WaitState::Kind::Predicate, 0, [p] { return !p(); });
}
detail::WaitAwaiter TaskDelay::operator co_await() const {
    return Make(WaitState::Kind::Task,
                Time::realtimeSinceStartupAsDouble() + std::max(0, milliseconds) / 1000.0);
}

}  // namespace engine
