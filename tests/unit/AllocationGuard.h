#pragma once

#include <atomic>
#include <cstddef>

/** Counts heap allocations made on this thread while a guard is alive. The test executable
    replaces the global operator new so that every allocation passes through the counter. */
class ScopedAllocationGuard
{
public:
    ScopedAllocationGuard();
    ~ScopedAllocationGuard();

    /** Allocations made on this thread since the guard was created. */
    std::size_t getCount() const noexcept;

private:
    std::size_t startCount;
    bool previouslyArmed;
};
