/// \file
/// The host memory allocator through which the library takes its long-lived blocks.
#ifndef SHX_ALLOCATOR_H
#define SHX_ALLOCATOR_H

#include <cstddef>
#include <shx/export.h>

namespace Vell {
namespace Objects {

/// An allocator the host may install. Every block handed out by
/// operator new(size_t, IMemoryAllocator*) records its allocator in the
/// pointer-sized word just before the block, and goes back through
/// Deallocate at the start computed from GetAlignment.
class VELL_OBJECTS_API IMemoryAllocator {
public:
    virtual ~IMemoryAllocator();
    /// Returns size bytes aligned to GetAlignment(), or null.
    virtual void* Allocate(std::size_t size) = 0;
    /// Releases an allocation given the start that Allocate returned.
    virtual void Deallocate(void* start) = 0;
    /// The alignment of every allocation: a power of two.
    virtual std::size_t GetAlignment() const = 0;
};

/// Holds the allocator used for every new block. A host installs its own by
/// assigning to mDefaultAllocator before it creates any object of the library;
/// blocks already made keep going back to the allocator that made them.
struct VELL_OBJECTS_API ObjModel {
    /// The allocator new blocks come from.
    static IMemoryAllocator* mDefaultAllocator;
};

}  // namespace Objects
}  // namespace Vell

/// A block of at least size bytes from allocator, preceded by the allocator
/// word; a null allocator takes the block from the C heap behind an 8-byte
/// header. Returns null when no memory can be had (no exception is thrown).
VELL_OBJECTS_API void* operator new(std::size_t size, Vell::Objects::IMemoryAllocator* allocator) noexcept;

namespace Vorn {
namespace SHX {

/// Releases a block made by operator new(size_t, IMemoryAllocator*) through the
/// allocator recorded before it; null is ignored.
SHX_API void ReleaseBlock(void* block);

}  // namespace SHX
}  // namespace Vorn

#endif
