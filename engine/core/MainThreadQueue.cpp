#include <engine/core/MainThreadQueue.h>

#include <mutex>
#include <vector>

#include <engine/core/Log.h>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(q.mutex);
        taken.swap(q.actions);
    }
    for (auto& action : taken) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(e, "main-thread action");
        } catch (...) {
            Log::Error("main-thread action: unknown exception");
        }
    }
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    // The actions are destroyed outside the lock: a destructor may post (a callback owning a handle that
    // reports its own end). What they post is dropped too, up to a bound against posting without end.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard lock(q.mutex);
            dropped.swap(q.actions);
        }
        if (dropped.empty()) return;
    }
    Log::Error("MainThreadQueue: actions kept posting new actions while being dropped; the last stay queued");
}

size_t MainThreadQueue::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

}  // namespace engine
