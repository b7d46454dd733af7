#pragma once
#include <cstddef>

namespace bench_support {
// Heap allocations made by this process so far (operator new is replaced in the bench).
size_t AllocationCount();
}  // namespace bench_support
