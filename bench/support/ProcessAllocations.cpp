/*
 * Counts heap requests by defining malloc and its relatives in the program itself: they add one to
 * a shared atomic counter and pass the request on to glibc's internal entry points. The
 * preprocessor block decides whether those definitions exist; under AddressSanitizer they are left
 * out and the counter stays at zero, which ProcessAllocationsCounted reports. To measure a stretch
 * of work, read ProcessAllocations before and after it and subtract.
 */
#include "bench/support/ProcessAllocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARWAKE_BENCH_OWN_MALLOC 0
#endif
#endif
#if !defined(STARWAKE_BENCH_OWN_MALLOC)
#if defined(__SANITIZE_ADDRESS__)
#define STARWAKE_BENCH_OWN_MALLOC 0
#else
#define STARWAKE_BENCH_OWN_MALLOC 1
#endif
#endif

namespace {
// Constant-initialised, so it is ready for a malloc made before other globals are constructed.
// Relaxed order is enough because no other data is published through it.
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

#if STARWAKE_BENCH_OWN_MALLOC
// The C library's own entry points, which these definitions count and hand on to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// Counts one even when the block shrinks or stays in place. Frees are not subtracted, so the total
// is of requests, not live blocks.
void* realloc(void* pointer, std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    // A power of two has one bit set: 16 & 15 is 0, but 24 & 23 is 16. Rejected requests return
    // uncounted and leave *out untouched.
    const bool powerOfTwo = alignment != 0 && (alignment & (alignment - 1)) == 0;
    if (!powerOfTwo || alignment % sizeof(void*) != 0) return EINVAL;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

namespace benchsupport {

bool ProcessAllocationsCounted() {
    return STARWAKE_BENCH_OWN_MALLOC != 0;
}

std::uint64_t ProcessAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace benchsupport
