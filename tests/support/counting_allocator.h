// A host allocator for the tests that counts its blocks and installs itself
// as the default allocator for its lifetime.
#ifndef SHX_TESTS_SUPPORT_COUNTING_ALLOCATOR_H
#define SHX_TESTS_SUPPORT_COUNTING_ALLOCATOR_H

#include <shx/allocator.h>
#include <cstdlib>
#include <cstddef>
#include <set>

namespace shxtest {

class CountingAllocator : public Vell::Objects::IMemoryAllocator {
public:
    explicit CountingAllocator(std::size_t alignment = 16) : alignment_(alignment) {
        previous_ = Vell::Objects::ObjModel::mDefaultAllocator;
        Vell::Objects::ObjModel::mDefaultAllocator = this;
    }
    ~CountingAllocator() override { Vell::Objects::ObjModel::mDefaultAllocator = previous_; }

    void* Allocate(std::size_t size) override {
        // aligned_alloc wants a size that is a multiple of the alignment it is given.
        const std::size_t heapAlignment = alignment_ < sizeof(void*) ? sizeof(void*) : alignment_;
        std::size_t rounded = (size + heapAlignment - 1) / heapAlignment * heapAlignment;
        void* p = std::aligned_alloc(heapAlignment, rounded == 0 ? heapAlignment : rounded);
        if (p != nullptr) {
            live.insert(p);
            ++allocations;
            bytes += size;
        }
        return p;
    }
    void Deallocate(void* start) override {
        if (live.erase(start) == 0) ++foreignReleases;
        ++deallocations;
        std::free(start);
    }
    std::size_t GetAlignment() const override { return alignment_; }

    std::set<void*> live;              ///< starts not yet released
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t foreignReleases = 0;   ///< releases of starts this allocator never made
    std::size_t bytes = 0;

private:
    std::size_t alignment_;
    Vell::Objects::IMemoryAllocator* previous_;
};

}  // namespace shxtest

#endif
