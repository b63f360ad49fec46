#pragma once

#include <functional>

namespace engine {

// Hands the results of work done on other threads (network answers, file loads) back to the game.
// Post may be called from any thread; the runtime drains the queue once per frame, before input,
// so every posted action runs on the main thread between two frames' worth of game logic.
class MainThreadQueue {
public:
    static void Post(std::function<void()> action);
    // Runs what was posted before this call; actions posted meanwhile wait for the next drain.
    static void Drain();
    // Drops every pending action without running it, and what their destructors post meanwhile.
    static void Clear();
    static size_t PendingCount();
};

}  // namespace engine
