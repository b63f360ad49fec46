#pragma once

#include <cstdint>

namespace benchsupport {

// Heap allocations of the whole process (every thread, every library: malloc, calloc, realloc and the
// aligned forms) since it started. The count is kept by this program's own definitions of those
// functions, which the C library and every shared library (SDL, Mesa, X11) call; under the sanitizers,
// which bring their own, nothing is counted.
bool ProcessAllocationsCounted();
std::uint64_t ProcessAllocations();

}  // namespace benchsupport
