#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// Counts the heap allocations made through the global operator new (the test program replaces it) and
// through SDL's memory functions (what SDL allocates while drawing) between Start and Stop, on any
// thread, and keeps the call stack of the first one.
class AllocationCounter {
public:
    void Start();
    // The allocations since Start.
    std::int64_t Stop();
    // Where the first allocation since Start came from, one frame a line; empty when there was none.
    std::string FirstStack() const;
};

}  // namespace testsupport
