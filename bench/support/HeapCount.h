#pragma once
// Heap allocations made by the calling thread, counted at malloc itself, so Bullet's,
// OpenAL's and the standard library's allocations count as much as our own `new`.
//
// The count comes from replacing malloc and its family in the benchmark executable (which
// links HeapCount.cpp); under AddressSanitizer the sanitizer owns malloc, nothing is
// counted and `HeapCountAvailable()` is false.
//
// To find where a frame allocates: between `StartHeapTrace()` and `StopHeapTrace()` every
// allocation of the calling thread also records its call stack (into fixed storage: the
// trace itself allocates nothing), and `PrintHeapTrace()` writes the stacks seen, the most
// frequent first, as module+offset lines that `addr2line -f -C -i -e MODULE` resolves.
// The benches that count allocations turn it on with IRONHAUL_HEAP_TRACE=1.
#include <cstdio>

namespace bench {
bool HeapCountAvailable();
// Allocations (malloc, calloc, realloc, the aligned forms) by this thread so far.
long long HeapAllocations();

// Whether IRONHAUL_HEAP_TRACE asks for a trace.
bool HeapTraceWanted();
void StartHeapTrace();
void StopHeapTrace();
// The recorded stacks, at most `top` of them, most frequent first; then forgets them.
void PrintHeapTrace(std::FILE* out, int top = 20);
}  // namespace bench
