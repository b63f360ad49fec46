#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine::services {

// How an asynchronous service call ended. Every call ends in exactly one of these, reported on the main
// thread in a later frame, never inside the call that asked for it.
enum class TaskStatus { Completed, Cancelled, Faulted };

// "Completed", "Cancelled" or "Faulted": the text the game logs as the task's status name.
constexpr std::string_view TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Completed:
            return "Completed";
        case TaskStatus::Cancelled:
            return "Cancelled";
        case TaskStatus::Faulted:
            return "Faulted";
    }
    return "Faulted";
}

// The end of a call without a value: its status and, unless completed, a text saying why.
struct TaskResult {
    TaskStatus status = TaskStatus::Completed;
    std::string error;

    bool IsCompleted() const { return status == TaskStatus::Completed; }
    bool IsCancelled() const { return status == TaskStatus::Cancelled; }
    bool IsFaulted() const { return status == TaskStatus::Faulted; }

    static TaskResult Success() { return {}; }
    static TaskResult Failure(std::string text) { return {TaskStatus::Faulted, std::move(text)}; }
    static TaskResult Cancel(std::string text) { return {TaskStatus::Cancelled, std::move(text)}; }
};

// The end of a call that yields a value; `value` is meaningful only when completed.
template <class T>
struct TaskValue : TaskResult {
    T value{};

    static TaskValue Success(T v) {
        TaskValue out;
        out.value = std::move(v);
        return out;
    }
    static TaskValue Failure(std::string text) {
        TaskValue out;
        out.status = TaskStatus::Faulted;
        out.error = std::move(text);
        return out;
    }
    static TaskValue Cancel(std::string text) {
        TaskValue out;
        out.status = TaskStatus::Cancelled;
        out.error = std::move(text);
        return out;
    }
    static TaskValue From(const TaskResult& r) {
        TaskValue out;
        out.status = r.status;
        out.error = r.error;
        return out;
    }
};

}  // namespace engine::services
