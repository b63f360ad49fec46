/*
 * Replaces the program's global operator new and delete and, from the first Start on, SDL's memory
 * functions. The allocating ones pass through Note, which counts while the flag is set and records
 * the call stack of the first hit. The state is global, so all counters share one count and one
 * stack. Code that calls malloc directly is not counted.
 */
#include "support/AllocationCounter.h"

#include <SDL.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_count{0};
constexpr int kMaxFrames = 24;
void* g_firstStack[kMaxFrames];
std::atomic<int> g_firstDepth{0};
// Taking a backtrace may itself allocate and so come back into Note. The flag ends that recursion
// and keeps the counter's own allocations out; being per thread, it does not hide those of other
// threads.
thread_local bool t_inside = false;

void Note() {
    if (!g_counting.load(std::memory_order_relaxed) || t_inside) return;
    t_inside = true;
    // fetch_add returns the old value, so exactly one thread sees 0 and writes the shared stack
    // buffer.
    if (g_count.fetch_add(1) == 0) g_firstDepth = backtrace(g_firstStack, kMaxFrames);
    t_inside = false;
}

// SDL's own allocations go through its memory functions: counted the same way.
SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;

void* SDLCALL CountedMalloc(size_t size) {
    Note();
    return g_sdlMalloc(size);
}
void* SDLCALL CountedCalloc(size_t count, size_t size) {
    Note();
    return g_sdlCalloc(count, size);
}
// A realloc counts as one allocation, even when the block stays in place.
void* SDLCALL CountedRealloc(void* p, size_t size) {
    Note();
    return g_sdlRealloc(p, size);
}

void* Allocate(std::size_t size) {
    Note();
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // real pointer for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at 64
    // become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

// The program's global allocation functions: plain malloc and free underneath, with a count on the way.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Reports failure by returning null, so it cannot go through Allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the aligned forms need nothing
// special.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace testsupport {

void AllocationCounter::Start() {
    // Hooks SDL once. A second round would fetch the counting functions as SDL's own, and they
    // would then call themselves without end.
    if (!g_sdlMalloc) {
        // The counting functions hand everything to SDL's own, so memory from before stays freeable.
        SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
        SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, g_sdlFree);
    }
    // The first backtrace loads the unwinder, which allocates: do it before counting.
    void* warm[2];
    backtrace(warm, 2);
    g_firstDepth = 0;
    g_count = 0;
    // Switched on last, after the warm-up and the resets.
    g_counting = true;
}

// Clears just the flag: the count and the stack stay until the next Start, so FirstStack can be
// read afterwards.
std::int64_t AllocationCounter::Stop() {
    g_counting = false;
    return g_count.load();
}

std::string AllocationCounter::FirstStack() const {
    // Building the text allocates, so call Stop first or these allocations are counted too.
    std::string out;
    const int depth = g_firstDepth.load();
    // The first lines are the counter and operator new themselves.
    for (int i = 0; i < depth; ++i) {
        Dl_info info{};
        const char* name = nullptr;
        char* demangled = nullptr;
        if (dladdr(g_firstStack[i], &info) && info.dli_sname) {
            int status = 0;
            demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            // Falls back from the demangled name to the raw symbol, then below to the library's
            // file name, then to "?".
            name = status == 0 && demangled ? demangled : info.dli_sname;
        }
        out += "  ";
        out += name ? name : (info.dli_fname ? info.dli_fname : "?");
        out += '\n';
        // __cxa_demangle returns malloc memory that the caller frees. name may point into it, so
        // this comes after the line is written; null is fine here.
        std::free(demangled);
    }
    return out;
}

}  // namespace testsupport
