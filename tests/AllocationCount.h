#pragma once
// Counts the allocations made through the global operator new, so a loop can be shown to allocate
// nothing. A program that includes this links AllocationCount.cpp, which replaces the allocator.

namespace quop::test {

// Allocations since the program started.
long long AllocationCount();

} // namespace quop::test
