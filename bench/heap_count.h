// Counts the heap calls of a bench program, its libraries and the GL driver included: this
// header replaces malloc and its kin for the whole program (the C library's own functions do
// the work), so include it in exactly one file of the program, once. HeapCount::now() reads
// the calls so far and the bytes in use.
#pragma once

#include <atomic>
#include <cstddef>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace heapcount {
inline std::atomic<unsigned long> allocations{0};
}

extern "C" {
void* malloc(size_t size) {
    heapcount::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    heapcount::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    heapcount::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}

/// Heap calls so far and bytes in use at one moment.
struct HeapCount {
    unsigned long allocations = 0; ///< malloc, calloc and realloc calls
    size_t inUse = 0;              ///< bytes allocated and not freed (arena and mapped)

    static HeapCount now() {
        const struct mallinfo2 info = mallinfo2();
        return {heapcount::allocations.load(std::memory_order_relaxed), info.uordblks + info.hblkhd};
    }
};

/// Per-draw figures between two moments over `draws` draws.
struct HeapPerDraw {
    double allocations = 0;
    double growthBytes = 0;

    HeapPerDraw(const HeapCount& before, const HeapCount& after, long draws) {
        if (draws <= 0) return;
        allocations = static_cast<double>(after.allocations - before.allocations) / static_cast<double>(draws);
        growthBytes =
            (static_cast<double>(after.inUse) - static_cast<double>(before.inUse)) / static_cast<double>(draws);
    }
};
