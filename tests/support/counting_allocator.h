// A host allocator for the tests that counts its blocks and installs itself
// as the default allocator for its lifetime.
#ifndef SHX_TESTS_SUPPORT_COUNTING_ALLOCATOR_H
#define SHX_TESTS_SUPPORT_COUNTING_ALLOCATOR_H

#include <shx/allocator.h>
#include <cstddef>
#include <new>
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
        void* p = ::operator new(size == 0 ? 1 : size, HeapAlignment(), std::nothrow);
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
        ::operator delete(start, HeapAlignment());
    }
    std::size_t GetAlignment() const override { return alignment_; }

    std::set<void*> live;              ///< starts not yet released
    std::size_t allocations = 0;
    std::size_t deallocations = 0;
    std::size_t foreignReleases = 0;   ///< releases of starts this allocator never made
    std::size_t bytes = 0;

private:
    std::align_val_t HeapAlignment() const {
        return static_cast<std::align_val_t>(alignment_ < sizeof(void*) ? sizeof(void*) : alignment_);
    }

    std::size_t alignment_;
    Vell::Objects::IMemoryAllocator* previous_;
};

}  // namespace shxtest

#endif
