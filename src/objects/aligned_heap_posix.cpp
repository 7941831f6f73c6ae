// Aligned heap blocks through the C library's aligned_alloc.
#include "objects/aligned_heap.h"

#include <cstdlib>

namespace Vell {
namespace Objects {

void* AlignedHeapAllocate(std::size_t alignment, std::size_t size) {
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void AlignedHeapRelease(void* block) { std::free(block); }

}  // namespace Objects
}  // namespace Vell
