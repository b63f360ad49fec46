#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Resumable routines: C++20 coroutines that a component starts with StartCoroutine.
//
//     engine::Routine Blink() {
//         while (true) {
//             renderer->SetEnabled(!renderer->enabled());
//             co_await engine::WaitForSeconds{0.25f};
//         }
//     }
//
// A routine runs at once up to its first wait, then the engine resumes it once a frame (after
// Update) when its wait is over. It belongs to its component and ends when that component is
// disabled or destroyed. Awaiting another Routine runs it to the end first.

// What a suspended routine is waiting for.
struct WaitState {
    enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Predicate, Nested, Task };
    Kind kind = Kind::None;
    double until = 0;         // GameTime: Time::time(); RealTime/Task: realtimeSinceStartup
    uint64_t afterFrame = 0;  // never resume in the frame in which the wait began
    std::function<bool()> predicate;
};

class Routine;

namespace detail {
struct RoutineTask;
}

class RoutinePromise {
public:
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    WaitState wait;
    std::exception_ptr exception;
    detail::RoutineTask* task = nullptr;
};

// The coroutine type of a routine. Move-only; owns its frame until it is started.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The handle StartCoroutine returns, for StopCoroutine. A default one names no routine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
// Suspends the awaiting routine with the given wait.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time; 0 resumes in the next frame. Never ends while the
// time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const;
};
// Waits `seconds` of real time, ignoring the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const;
};
// Resumes in the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const;
};
// Resumes at the end of this frame, after LateUpdate and the particle step.
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const;
};
// Resumes in the first later frame in which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const;
};
struct WaitWhile {
    std::function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const;
};
// A real-time task delay in milliseconds whose continuation runs on the main thread.
struct TaskDelay {
    int milliseconds = 0;
    detail::WaitAwaiter operator co_await() const;
};

}  // namespace engine
