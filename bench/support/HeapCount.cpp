#include "bench/support/HeapCount.h"

#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)

namespace bench {
bool HeapCountAvailable() { return false; }
long long HeapAllocations() { return 0; }
}  // namespace bench

#else

namespace {
// Per thread: the audio mixer's thread allocates on its own schedule, and what a frame
// costs is what the main thread does.
thread_local long long tAllocations = 0;
}  // namespace

// glibc's own entry points: the replacements below count, then forward to them.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) noexcept {
  ++tAllocations;
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  ++tAllocations;
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t n) noexcept {
  ++tAllocations;
  return __libc_realloc(p, n);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) noexcept {
  ++tAllocations;
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept {
  ++tAllocations;
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept {
  ++tAllocations;
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace bench {
bool HeapCountAvailable() { return true; }
long long HeapAllocations() { return tAllocations; }
}  // namespace bench

#endif
