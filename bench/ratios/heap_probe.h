// Every heap block of the process, whoever allocates it (the library's own
// objects, its host allocator, the C and C++ runtimes), counted by wrapping
// the C library's allocator.
#ifndef SHX_BENCH_RATIOS_HEAP_PROBE_H
#define SHX_BENCH_RATIOS_HEAP_PROBE_H

namespace shxratios {

struct HeapReading {
    long liveBytes;    ///< usable bytes of the blocks in use
    long allocations;  ///< blocks handed out so far
};

HeapReading ReadHeap();

}  // namespace shxratios

#endif
