#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <engine/core/Log.h>

namespace engine::services::detail {

// One background thread that runs jobs in the order they were posted. The service clients run their
// storage and network work here so that the main thread never waits on a disk or a socket.
class Worker {
public:
    explicit Worker(std::string name);
    // Runs what is still queued, then stops the thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted before the call has run (tests, shutdown).
    void WaitIdle();

private:
    void Loop();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Logs a line from a worker thread on the main thread (next frame), so log listeners such as the in-game
// log window only ever run on the main thread.
void PostLog(LogType type, std::string message);

}  // namespace engine::services::detail
