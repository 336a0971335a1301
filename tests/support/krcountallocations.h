#pragma once

// Counts every allocation of the test program through the replaced global
// operator new, and the heap bytes those allocations hold. Include this
// header in exactly one source file of a test program; compare krAllocations
// (or krHeapBytes) before and after the code under test.

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> krAllocations{0};
// Bytes held by the blocks operator new handed out and delete has not taken
// back, as the allocator reports their usable size.
inline std::atomic<long long> krHeapBytes{0};

void* operator new(std::size_t size)
{
    ++krAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        krHeapBytes += static_cast<long long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}

// The replaced operator new allocates with malloc, so free is the match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        krHeapBytes -= static_cast<long long>(malloc_usable_size(p));
    }
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
