// Aligned heap blocks on Windows: its runtime has no aligned_alloc, and its
// aligned blocks must go back through _aligned_free, never free.
#include "objects/aligned_heap.h"

#include <malloc.h>

namespace Vell {
namespace Objects {

void* AlignedHeapAllocate(std::size_t alignment, std::size_t size) {
    return _aligned_malloc(size == 0 ? alignment : size, alignment);
}

void AlignedHeapRelease(void* block) { _aligned_free(block); }

}  // namespace Objects
}  // namespace Vell
