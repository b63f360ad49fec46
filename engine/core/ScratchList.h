#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

// A list borrowed for the length of a scope and handed back empty, keeping its capacity: code that runs
// every frame gets a working list without allocating once the lists have grown. Borrows nest (a callback
// that re-enters the same code gets a list of its own), and each thread has its own lists.
template <class T>
class ScratchList {
public:
    ScratchList() : list_(Borrow()) {}
    ~ScratchList() {
        list_.clear();
        --Depth();
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    static std::size_t& Depth() {
        thread_local std::size_t depth = 0;
        return depth;
    }
    static std::vector<T>& Borrow() {
        // A deque: lists added for deeper borrows leave the ones already lent where they are.
        thread_local std::deque<std::vector<T>> lists;
        std::size_t& depth = Depth();
        if (depth == lists.size()) lists.emplace_back();
        return lists[depth++];
    }

    std::vector<T>& list_;
};

}  // namespace engine
