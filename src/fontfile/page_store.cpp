// The paged byte store: 16 KiB pages found through a most-recently-used list.
#include "fontfile/page_store.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <shx/allocator.h>
#include "shx_limits.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kPageShift = 14;
constexpr std::uint32_t kPageOffsetMask = kStorePageSize - 1;
static_assert(kStorePageSize == (1u << kPageShift), "page size and shift disagree");
static_assert(kMaxStorePageNumber <= 0xFFFF, "page numbers are stored in 16 bits");

void Unlink(SHPage* node) {
    node->prev->next = node->next;
    node->next->prev = node->prev;
}

void LinkMostRecent(SHPageStore& store, SHPage* node) {
    SHPage* sentinel = &store.pages;
    node->prev = sentinel->prev;
    node->next = sentinel;
    sentinel->prev->next = node;
    sentinel->prev = node;
}

// The page holding position pos, moved to the most recently used end; null when
// the page number does not fit, the store already has kMaxStorePages pages, or
// the heap is exhausted.
SHPage* FindPage(SHPageStore& store, std::int32_t pos) {
    const std::uint32_t page = static_cast<std::uint32_t>(pos) >> kPageShift;
    // Refusing such positions also keeps pos + chunk far below INT32_MAX.
    if (page > kMaxStorePageNumber) return nullptr;
    const bool direct = page < static_cast<std::uint32_t>(kMaxStorePages);
    SHPage* found = direct ? store.direct[page] : nullptr;
    if (found != nullptr) {
        if (store.pages.prev == found) return found;  // already the most recent
    } else if (!direct && page <= store.highPage) {
        for (SHPage* node = store.pages.prev; node != &store.pages; node = node->prev) {
            if (node->pageNo == page) {
                found = node;
                break;
            }
        }
    }
    if (found != nullptr) {
        Unlink(found);
    } else {
        if (store.pageCount >= kMaxStorePages) return nullptr;
        found = static_cast<SHPage*>(std::malloc(sizeof(SHPage)));
        // Zero-filled, so a page inside size that no write reached reads as zeros
        // (the loaders write contiguously and never leave such a gap).
        unsigned char* data = static_cast<unsigned char*>(std::calloc(1, kStorePageSize));
        if (found == nullptr || data == nullptr) {
            std::free(found);
            std::free(data);
            return nullptr;
        }
        found->data = data;
        found->pageNo = static_cast<std::uint16_t>(page);
        ++store.pageCount;
        if (page > store.highPage) store.highPage = page;
        if (direct) store.direct[page] = found;
    }
    LinkMostRecent(store, found);
    return found;
}

// Bytes of a run of n starting at pos that lie in pos's page.
std::uint32_t ChunkInPage(std::int32_t pos, std::uint32_t n) {
    const std::uint32_t off = static_cast<std::uint32_t>(pos) & kPageOffsetMask;
    return n > kStorePageSize - off ? kStorePageSize - off : n;
}

}  // namespace

std::uint32_t SHPageStore::Read(void* buf, std::uint32_t n) {
    // Compared in 64 bits: a 32-bit pos + n can wrap and let a huge n pass the end.
    if (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos)) + n > static_cast<std::uint32_t>(size))
        n = pos < size ? static_cast<std::uint32_t>(size - pos) : 0;
    unsigned char* out = static_cast<unsigned char*>(buf);
    std::uint32_t total = 0;
    while (n > 0) {
        SHPage* page = FindPage(*this, pos);
        if (page == nullptr) break;
        const std::uint32_t chunk = ChunkInPage(pos, n);
        std::memcpy(out, page->data + (static_cast<std::uint32_t>(pos) & kPageOffsetMask), chunk);
        pos += static_cast<std::int32_t>(chunk);
        out += chunk;
        n -= chunk;
        total += chunk;
    }
    return total;
}

std::uint32_t SHPageStore::Write(const void* buf, std::uint32_t n) {
    if (n >= kMaxStoreWrite) return 0;
    const unsigned char* in = static_cast<const unsigned char*>(buf);
    std::uint32_t total = 0;
    while (n > 0) {
        SHPage* page = FindPage(*this, pos);
        if (page == nullptr) break;
        const std::uint32_t chunk = ChunkInPage(pos, n);
        std::memcpy(page->data + (static_cast<std::uint32_t>(pos) & kPageOffsetMask), in, chunk);
        pos += static_cast<std::int32_t>(chunk);
        in += chunk;
        n -= chunk;
        total += chunk;
        if (pos > size) size = pos;
    }
    return total;
}

void SHPageStore::Seek(std::int32_t p) {
    if (p >= 0) pos = p;
}

SHPageStore* CreatePageStore() {
    void* block = operator new(sizeof(SHPageStore), Vell::Objects::ObjModel::mDefaultAllocator);
    if (block == nullptr) return nullptr;
    SHPageStore* store = new (block) SHPageStore();
    store->pages.next = &store->pages;
    store->pages.prev = &store->pages;
    return store;
}

void DestroyPageStore(SHPageStore* store) {
    if (store == nullptr) return;
    SHPage* node = store->pages.next;
    while (node != &store->pages) {
        SHPage* next = node->next;
        std::free(node->data);
        std::free(node);
        node = next;
    }
    ReleaseBlock(store);
}

}  // namespace SHX
}  // namespace Vorn
