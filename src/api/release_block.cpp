// The one way a block from the host allocator goes back.
#include <shx/allocator.h>

#include <cstdlib>
#include <cstring>

namespace Vorn {
namespace SHX {

void ReleaseBlock(void* block) {
    if (block == nullptr) return;
    unsigned char* p = static_cast<unsigned char*>(block);
    Vell::Objects::IMemoryAllocator* owner;
    std::memcpy(&owner, p - sizeof owner, sizeof owner);
    if (owner == nullptr) {
        std::free(p - 8);  // C-heap block behind an 8-byte header
        return;
    }
    const std::size_t alignment = owner->GetAlignment();
    owner->Deallocate(p - ((alignment + 7) & ~(alignment - 1)));
}

}  // namespace SHX
}  // namespace Vorn
