#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// A component type that keeps a list of its instances, so that FindObjectsOfType for it looks at those few
// instead of at every component of every object: `class Canvas : public Component, public Listed<Canvas>`.
// The UI finds its canvases several times a frame, in scenes with thousands of objects.
template <class T>
class Listed {
public:
    // Every instance, whether on an object yet or not, in no particular order.
    static const std::vector<Listed*>& instances() { return list_; }
    T& listedComponent() { return static_cast<T&>(*this); }

protected:
    Listed() { list_.push_back(this); }
    // A copy (Instantiate) is an instance of its own.
    Listed(const Listed& /*other*/) { list_.push_back(this); }
    Listed& operator=(const Listed& /*other*/) { return *this; }
    ~Listed() {
        auto it = std::find(list_.begin(), list_.end(), this);
        if (it == list_.end()) return;
        *it = list_.back();
        list_.pop_back();
    }

private:
    static inline std::vector<Listed*> list_;
};

}  // namespace engine
