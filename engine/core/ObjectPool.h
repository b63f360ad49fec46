#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <engine/core/Log.h>

namespace engine {

// A pool of reusable objects (bullets, effects, list rows). Get hands out an inactive one or makes a
// new one; Release takes it back, or discards it once the pool already holds `maxSize`.
// With `collectionCheck`, releasing an object that is already in the pool is refused with an error
// instead of letting two users share it later.
template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> createFunc, std::function<void(T&)> actionOnGet = {},
               std::function<void(T&)> actionOnRelease = {}, std::function<void(T&)> actionOnDestroy = {},
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create_(std::move(createFunc)),
          onGet_(std::move(actionOnGet)),
          onRelease_(std::move(actionOnRelease)),
          onDestroy_(std::move(actionOnDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(std::max(1, maxSize)) {
        inactive_.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    T Get() {
        T item;
        if (inactive_.empty()) {
            item = create_();
            ++countAll_;
        } else {
            item = std::move(inactive_.back());
            inactive_.pop_back();
        }
        if (onGet_) onGet_(item);
        return item;
    }

    // Returns false when the object was refused (already released).
    bool Release(T item) {
        if (collectionCheck_ && std::find(inactive_.begin(), inactive_.end(), item) != inactive_.end()) {
            Log::Error("Trying to release an object that has already been released to the pool.");
            return false;
        }
        if (onRelease_) onRelease_(item);
        if (static_cast<int>(inactive_.size()) < maxSize_) {
            inactive_.push_back(std::move(item));
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
        return true;
    }

    // Discards every pooled (inactive) object; objects handed out stay with their users.
    // The destroy action may release other objects into the pool meanwhile; those stay pooled.
    void Clear() {
        std::vector<T> dropped;
        dropped.swap(inactive_);
        countAll_ -= static_cast<int>(dropped.size());
        for (T& item : dropped) {
            if (onDestroy_) onDestroy_(item);
        }
    }

    int CountAll() const { return countAll_; }
    int CountActive() const { return countAll_ - CountInactive(); }
    int CountInactive() const { return static_cast<int>(inactive_.size()); }

private:
    std::function<T()> create_;
    std::function<void(T&)> onGet_;
    std::function<void(T&)> onRelease_;
    std::function<void(T&)> onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> inactive_;
};

}  // namespace engine
