#include "bench/support/HeapCount.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)

namespace bench {
bool HeapCountAvailable() { return false; }
long long HeapAllocations() { return 0; }
bool HeapTraceWanted() { return false; }
void StartHeapTrace() {}
void StopHeapTrace() {}
void PrintHeapTrace(std::FILE*, int) {}
}  // namespace bench

#else

namespace {
// Per thread: the audio mixer's thread allocates on its own schedule, and what a frame
// costs is what the main thread does.
thread_local long long tAllocations = 0;

// ---- the trace: distinct call stacks and how often each allocated
constexpr int kDepth = 24;
constexpr int kStacks = 1024;
struct Stack {
  void* frames[kDepth];
  int depth = 0;
  long long count = 0;
  std::size_t bytes = 0;
};
Stack gStacks[kStacks];  // static storage: recording never allocates
int gStackCount = 0;
long long gDropped = 0;
thread_local bool tTracing = false;
thread_local bool tInHook = false;  // backtrace() may allocate on its first call

void Record(std::size_t n) {
  if (!tTracing || tInHook) return;
  tInHook = true;
  void* frames[kDepth];
  const int depth = backtrace(frames, kDepth);
  int i = 0;
  for (; i < gStackCount; ++i)
    if (gStacks[i].depth == depth && std::memcmp(gStacks[i].frames, frames, sizeof(void*) * size_t(depth)) == 0) break;
  if (i == gStackCount) {
    if (gStackCount == kStacks) {
      ++gDropped;
      tInHook = false;
      return;
    }
    std::memcpy(gStacks[i].frames, frames, sizeof(void*) * size_t(depth));
    gStacks[i].depth = depth;
    ++gStackCount;
  }
  ++gStacks[i].count;
  gStacks[i].bytes += n;
  tInHook = false;
}

inline void Count(std::size_t n) {
  ++tAllocations;
  Record(n);
}
}  // namespace

// glibc's own entry points: the replacements below count, then forward to them.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) noexcept {
  Count(n);
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  Count(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t n) noexcept {
  Count(n);
  return __libc_realloc(p, n);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) noexcept {
  Count(n);
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) noexcept {
  Count(n);
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) noexcept {
  Count(n);
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace bench {
bool HeapCountAvailable() { return true; }
long long HeapAllocations() { return tAllocations; }

bool HeapTraceWanted() {
  const char* v = std::getenv("IRONHAUL_HEAP_TRACE");
  return v && *v && std::strcmp(v, "0") != 0;
}

void StartHeapTrace() {
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder now, not inside the first traced malloc
  tTracing = true;
}

void StopHeapTrace() { tTracing = false; }

void PrintHeapTrace(std::FILE* out, int top) {
  const bool was = tTracing;
  tTracing = false;
  Stack* order[kStacks];
  for (int i = 0; i < gStackCount; ++i) order[i] = &gStacks[i];
  std::sort(order, order + gStackCount, [](const Stack* a, const Stack* b) { return a->count > b->count; });
  long long total = 0;
  for (int i = 0; i < gStackCount; ++i) total += gStacks[i].count;
  std::fprintf(out, "heap trace: %lld allocations from %d call stacks (%lld not recorded)\n", total, gStackCount, gDropped);
  for (int i = 0; i < std::min(top, gStackCount); ++i) {
    const Stack& s = *order[i];
    std::fprintf(out, "-- %lld allocations, %zu bytes\n", s.count, s.bytes);
    // The first two frames are Record and Count (or the malloc replacement).
    for (int f = 0; f < s.depth; ++f) {
      Dl_info info{};
      if (dladdr(s.frames[f], &info) && info.dli_fname) {
        // One less than the return address: the call itself, not the line after it.
        const auto off = reinterpret_cast<std::uintptr_t>(s.frames[f]) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        std::fprintf(out, "   %s 0x%zx\n", info.dli_fname, std::size_t(off));
      } else {
        std::fprintf(out, "   ? %p\n", s.frames[f]);
      }
    }
  }
  gStackCount = 0;
  gDropped = 0;
  tTracing = was;
}
}  // namespace bench

#endif
