#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <engine/core/Log.h>

// Reusable lists, so that code that needs a scratch list every frame keeps its capacity instead of
// allocating anew. One last-in-first-out pool per element type; main thread only.
//
//     auto hits = ListPool<Enemy*>::Get();
//     ... fill and read *hits ...
//     ListPool<Enemy*>::Release(std::move(hits));
//
// A list has one owner at a time, so it cannot be in the pool twice: releasing a handle that was
// already released (now empty) is reported and ignored.
template <class T>
class ListPool {
public:
    using List = std::unique_ptr<std::vector<T>>;

    // An empty list: the most recently released one, or a new one.
    static List Get() {
        if (pool_.empty()) return std::make_unique<std::vector<T>>();
        List list = std::move(pool_.back());
        pool_.pop_back();
        return list;
    }

    // Empties the list (keeping its capacity) and keeps it for the next Get.
    static void Release(List list) {
        if (!list) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        list->clear();
        pool_.push_back(std::move(list));
    }

private:
    inline static std::vector<List> pool_;
};
