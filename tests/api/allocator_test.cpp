// Blocks of the host allocator: each goes back to the allocator that made it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <shx/allocator.h>
#include "support/counting_allocator.h"

using Vell::Objects::IMemoryAllocator;
using Vell::Objects::ObjModel;
using Vorn::SHX::ReleaseBlock;

namespace {

IMemoryAllocator* OwnerWord(void* block) {
    IMemoryAllocator* owner;
    std::memcpy(&owner, static_cast<unsigned char*>(block) - sizeof owner, sizeof owner);
    return owner;
}

// Refuses every request.
class EmptyAllocator : public IMemoryAllocator {
public:
    void* Allocate(std::size_t) override { ++requests; return nullptr; }
    void Deallocate(void*) override { ++releases; }
    std::size_t GetAlignment() const override { return 16; }
    int requests = 0;
    int releases = 0;
};

}  // namespace

TEST(HostAllocator, EachBlockGoesBackToItsAllocator) {
    for (std::size_t alignment : {1u, 8u, 16u, 64u}) {
        SCOPED_TRACE(alignment);
        shxtest::CountingAllocator counting(alignment);
        std::vector<void*> blocks;
        for (std::size_t size : {0u, 1u, 7u, 8u, 24u, 100u, 4096u}) {
            void* p = operator new(size, ObjModel::mDefaultAllocator);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u);
            EXPECT_EQ(OwnerWord(p), &counting);
            std::memset(p, 0xAB, size);  // the whole block is usable (ASan checks the bounds)
            blocks.push_back(p);
        }
        EXPECT_EQ(counting.allocations, blocks.size());
        for (void* p : blocks) ReleaseBlock(p);
        EXPECT_EQ(counting.deallocations, blocks.size());
        EXPECT_EQ(counting.foreignReleases, 0u);  // every start handed back is one Allocate returned
        EXPECT_TRUE(counting.live.empty());
    }
}

TEST(HostAllocator, NullAllocatorMeansTheCHeap) {
    shxtest::CountingAllocator counting;
    void* p = operator new(40, static_cast<IMemoryAllocator*>(nullptr));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(OwnerWord(p), nullptr);
    std::memset(p, 0, 40);
    ReleaseBlock(p);  // frees the start 8 bytes before; ASan reports a wrong start
    EXPECT_EQ(counting.allocations, 0u);
    EXPECT_EQ(counting.deallocations, 0u);

    // A block made elsewhere in the same shape goes back the same way.
    unsigned char* raw = static_cast<unsigned char*>(std::malloc(8 + 16));
    ASSERT_NE(raw, nullptr);
    std::memset(raw, 0, 8);
    ReleaseBlock(raw + 8);
}

TEST(HostAllocator, ReleaseOfNullDoesNothing) {
    shxtest::CountingAllocator counting;
    ReleaseBlock(nullptr);
    EXPECT_EQ(counting.deallocations, 0u);
}

TEST(HostAllocator, SwappedAllocatorStillGetsItsOwnBlocks) {
    shxtest::CountingAllocator first(16);
    void* a = operator new(32, ObjModel::mDefaultAllocator);
    std::vector<void*> fromSecond;
    {
        shxtest::CountingAllocator second(64);
        ASSERT_EQ(ObjModel::mDefaultAllocator, &second);
        void* b = operator new(32, ObjModel::mDefaultAllocator);
        ReleaseBlock(a);  // made by first, released while second is the default
        EXPECT_EQ(first.deallocations, 1u);
        EXPECT_TRUE(first.live.empty());
        EXPECT_EQ(second.deallocations, 0u);
        ReleaseBlock(b);
        EXPECT_EQ(second.deallocations, 1u);
        EXPECT_TRUE(second.live.empty());
        fromSecond.push_back(operator new(8, ObjModel::mDefaultAllocator));
        // Released after first is the default again: still goes to second.
        ObjModel::mDefaultAllocator = &first;
        ReleaseBlock(fromSecond.back());
        EXPECT_EQ(second.deallocations, 2u);
        ObjModel::mDefaultAllocator = &second;
    }
    EXPECT_EQ(first.foreignReleases, 0u);
    EXPECT_EQ(ObjModel::mDefaultAllocator, &first);
}

TEST(HostAllocator, DefaultAllocatorRoundTrip) {
    IMemoryAllocator* def = ObjModel::mDefaultAllocator;
    ASSERT_NE(def, nullptr);
    const std::size_t g = def->GetAlignment();
    EXPECT_EQ(g & (g - 1), 0u);  // a power of two
    void* p = operator new(24, def);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % g, 0u);
    EXPECT_EQ(OwnerWord(p), def);
    ReleaseBlock(p);
}

TEST(HostAllocator, FailuresGiveNullWithoutTouchingAnything) {
    EmptyAllocator empty;
    EXPECT_EQ(operator new(16, &empty), nullptr);
    EXPECT_EQ(empty.requests, 1);
    shxtest::CountingAllocator counting;
    // Sizes that cannot take a header are refused before the allocator is asked.
    EXPECT_EQ(operator new(SIZE_MAX, &counting), nullptr);
    EXPECT_EQ(operator new(SIZE_MAX - 4, static_cast<IMemoryAllocator*>(nullptr)), nullptr);
    EXPECT_EQ(counting.allocations, 0u);
    EXPECT_EQ(empty.releases, 0);
}
