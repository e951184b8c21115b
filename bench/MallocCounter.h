// Counts heap allocations at malloc level, so that Box2D's own allocations are seen beside ours.
// Include it in exactly one file of a benchmark program: it replaces malloc, calloc and realloc
// (glibc). Under the sanitizers their allocator must stay in charge, so nothing is counted there.
#pragma once

#include <execinfo.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {
// With VELORIA_ALLOC_SITES set, the first counted allocations on the counting thread print
// their call stacks to stderr (addresses for addr2line): where a steady step still allocates.
int sitesToPrint = -1;
bool printingSite = false;
inline void PrintSite() {
  if (sitesToPrint < 0) sitesToPrint = getenv("VELORIA_ALLOC_SITES") ? atoi(getenv("VELORIA_ALLOC_SITES")) : 0;
  if (sitesToPrint == 0 || printingSite) return;
  printingSite = true;
  --sitesToPrint;
  void* frames[12];
  const int n = backtrace(frames, 12);
  write(2, "alloc site:\n", 12);
  backtrace_symbols_fd(frames, n, 2);
  printingSite = false;
}
std::atomic<uint64_t> allocations{0};
// Counted apart: allocations of the threads that asked for it (the battle's thread, while the
// music renders on another). The executable's own thread-locals need no allocation to reach.
uint64_t threadAllocations = 0;
thread_local bool countThisThread = false;
inline void CountAllocation() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (countThisThread) {
    ++threadAllocations;
    PrintSite();
  }
}
}
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
void* malloc(size_t size) {
  CountAllocation();
  return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
  CountAllocation();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
  CountAllocation();
  return __libc_realloc(p, size);
}
}
constexpr bool COUNTING = true;
#else
constexpr bool COUNTING = false;
#endif
