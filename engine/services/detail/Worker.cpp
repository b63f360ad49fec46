#include <engine/services/detail/Worker.h>

#include <exception>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>

namespace engine::services::detail {

Worker::Worker(std::string name) : name_(std::move(name)) {
    thread_ = std::thread([this] { Loop(); });
}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Worker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Worker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void Worker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stop_) break;
            continue;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Exception(e, name_);
        } catch (...) {
            Log::Error(name_ + ": unknown exception");
        }
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

void PostLog(LogType type, std::string message) {
    MainThreadQueue::Post([type, message = std::move(message)] { Log::Write(type, message); });
}

}  // namespace engine::services::detail
