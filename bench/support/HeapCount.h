#pragma once
// Heap allocations made by the calling thread, counted at malloc itself, so Bullet's,
// OpenAL's and the standard library's allocations count as much as our own `new`.
//
// The count comes from replacing malloc and its family in the benchmark executable (which
// links HeapCount.cpp); under AddressSanitizer the sanitizer owns malloc, nothing is
// counted and `HeapCountAvailable()` is false.
namespace bench {
bool HeapCountAvailable();
// Allocations (malloc, calloc, realloc, the aligned forms) by this thread so far.
long long HeapAllocations();
}  // namespace bench
