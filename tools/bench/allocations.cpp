/*
 * Replaces the global `new` and `delete` to count allocations for each thread, so that
 * `AllocationsOf` does not see what other threads allocate.
 */
#include "bench/measure.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    // `malloc(0)` may return null, which would pass for a lack of memory.
    if (void* block = std::malloc(size > 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

double lumbrix::bench::AllocationsOf(const std::function<void()>& work)
{
    const std::size_t before = allocations;
    work();
    return static_cast<double>(allocations - before);
}
