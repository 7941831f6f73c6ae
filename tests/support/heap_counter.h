// The bytes the C heap holds for the process right now: the sanitizer's count
// under AddressSanitizer, glibc's counters otherwise. Tests compare two
// readings to see what an operation kept.
#ifndef SHX_TESTS_SUPPORT_HEAP_COUNTER_H
#define SHX_TESTS_SUPPORT_HEAP_COUNTER_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Present only when the AddressSanitizer runtime is linked in.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace shxtest {

/// Heap bytes in use (chunk sizes for glibc, requested sizes under the sanitizer).
inline long HeapInUse() {
    if (&__sanitizer_get_current_allocated_bytes != nullptr) {
        return static_cast<long>(__sanitizer_get_current_allocated_bytes());
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    // Large blocks are mapped on their own and counted apart.
    return static_cast<long>(m.uordblks + m.hblkhd);
#else
    return -1;
#endif
}

/// Whether HeapInUse follows allocations here: under some tools (valgrind
/// replaces the allocator) the counters stay still, and tests that rely on
/// them skip.
inline bool HeapCounterWorks() {
    const long before = HeapInUse();
    if (before < 0) return false;
    const std::size_t small = 4096, large = 1 << 20;
    void* a = std::malloc(small);
    void* b = std::malloc(large);
    if (a != nullptr) std::memset(a, 1, small);
    if (b != nullptr) std::memset(b, 1, large);
    const long during = HeapInUse();
    std::free(a);
    std::free(b);
    return during - before >= static_cast<long>(small + large);
}

}  // namespace shxtest

#endif
