// Aligned blocks from the C heap; each platform's runtime has its own pair of
// calls for them.
#ifndef SHX_OBJECTS_ALIGNED_HEAP_H
#define SHX_OBJECTS_ALIGNED_HEAP_H

#include <cstddef>

namespace Vell {
namespace Objects {

/// A block of at least size bytes (one alignment's worth for size 0) whose
/// start is a multiple of alignment, a power of two; null when the heap has
/// no room. The caller has checked that size plus alignment does not overflow.
void* AlignedHeapAllocate(std::size_t alignment, std::size_t size);
/// Releases a block from AlignedHeapAllocate; null is ignored.
void AlignedHeapRelease(void* block);

}  // namespace Objects
}  // namespace Vell

#endif
