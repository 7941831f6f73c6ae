/*
 * Replaces the process's C allocation functions with wrappers that forward to glibc's own entry
 * points and keep two totals: usable bytes in use and blocks handed out. Sizes come from
 * malloc_usable_size both when a block is added and when it is removed. ReadHeap copies the
 * totals, so a caller subtracts two readings.
 */
#include "ratios/heap_probe.h"

#include <malloc.h>

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

long gLive = 0;
long gCount = 0;

void* Counted(void* p) {
    if (p != nullptr) {
        gLive += static_cast<long>(malloc_usable_size(p));
        ++gCount;
    }
    return p;
}

void Uncount(void* p) {
    if (p != nullptr) gLive -= static_cast<long>(malloc_usable_size(p));
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return Counted(__libc_calloc(n, size)); }
void* realloc(void* p, std::size_t n) {
    // Must come before the real call, which may free p and leave its size unreadable.
    Uncount(p);
    void* q = __libc_realloc(p, n);
    if (q == nullptr && n != 0) {
        // A failed realloc leaves the old block valid, so its bytes go back into the total.
        if (p != nullptr) gLive += static_cast<long>(malloc_usable_size(p));
        return nullptr;
    }
    return Counted(q);
}
void free(void* p) {
    Uncount(p);
    __libc_free(p);
}
void* memalign(std::size_t align, std::size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(std::size_t align, std::size_t n) { return Counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    void* p = Counted(__libc_memalign(align, n));
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

namespace shxratios {

HeapReading ReadHeap() { return HeapReading{gLive, gCount}; }

}  // namespace shxratios
