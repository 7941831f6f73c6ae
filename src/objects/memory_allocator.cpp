// The default host allocator and the allocation entry the library uses.
#include <shx/allocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "objects/aligned_heap.h"

namespace Vell {
namespace Objects {

IMemoryAllocator::~IMemoryAllocator() = default;

namespace {

// Aligned C-heap blocks; 16 bytes suits every scalar type on the platforms we build for.
class AlignedHeapAllocator final : public IMemoryAllocator {
public:
    void* Allocate(std::size_t size) override {
        const std::size_t alignment = GetAlignment();
        if (size > SIZE_MAX - alignment) return nullptr;
        return AlignedHeapAllocate(alignment, size);
    }
    void Deallocate(void* start) override { AlignedHeapRelease(start); }
    std::size_t GetAlignment() const override { return 16; }
};

AlignedHeapAllocator gHeapAllocator;

}  // namespace

IMemoryAllocator* ObjModel::mDefaultAllocator = &gHeapAllocator;

}  // namespace Objects
}  // namespace Vell

namespace {

// Space kept before each block: a multiple of the alignment that holds the allocator word.
std::size_t HeaderSize(std::size_t alignment) { return (alignment + 7) & ~(alignment - 1); }

void StoreWord(unsigned char* at, void* value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

void* operator new(std::size_t size, Vell::Objects::IMemoryAllocator* allocator) noexcept {
    if (allocator == nullptr) {
        if (size > SIZE_MAX - 8) return nullptr;
        unsigned char* start = static_cast<unsigned char*>(std::malloc(size + 8));
        if (start == nullptr) return nullptr;
        StoreWord(start, nullptr);
        return start + 8;
    }
    const std::size_t header = HeaderSize(allocator->GetAlignment());
    if (size > SIZE_MAX - header) return nullptr;
    unsigned char* start = static_cast<unsigned char*>(allocator->Allocate(size + header));
    if (start == nullptr) return nullptr;
    StoreWord(start + header - sizeof(void*), allocator);
    return start + header;
}
