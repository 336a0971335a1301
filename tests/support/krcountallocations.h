#pragma once

// Counts every allocation of the test program through the replaced global
// operator new. Include this header in exactly one source file of a test
// program; compare krAllocations before and after the code under test.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> krAllocations{0};

void* operator new(std::size_t size)
{
    ++krAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// The replaced operator new allocates with malloc, so free is the match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
