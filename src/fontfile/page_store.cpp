// The paged byte store: 16 KiB pages found through a most-recently-used list.
#include "fontfile/page_store.h"
#include "fontfile/decoded_shapes.h"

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
    if (decoded != nullptr) ClearDecoded(this);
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

namespace {

// The size of the rest of the stream, or -1 when it cannot be told.
long RemainingBytes(std::FILE* file) {
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, start, SEEK_SET) != 0 || end < start) return -1;
    return end - start;
}

bool InBlock(const SHPageStore& store, const void* p) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    return store.block != nullptr && b >= store.block && b < store.block + store.blockBytes;
}

// An empty store filled from a stream of known size: every page record and
// page in one block, the bytes in one read. False when it cannot be done so
// (nothing changed, the stream where it was).
bool FillEmptyInOneBlock(SHPageStore& store, std::FILE* file, bool& ok) {
    if (store.pageCount != 0 || store.pos != 0 || store.block != nullptr) return false;
    const long remaining = RemainingBytes(file);
    if (remaining <= 0 || remaining > static_cast<long>(kMaxStorePages) * kStorePageSize) return false;
    const std::size_t pages = (static_cast<std::size_t>(remaining) + kStorePageSize - 1) / kStorePageSize;
    // Records first, rounded up so that the pages after them stay aligned.
    const std::size_t records = (pages * sizeof(SHPage) + 63) / 64 * 64;
    unsigned char* block = static_cast<unsigned char*>(std::malloc(records + pages * kStorePageSize));
    if (block == nullptr) return false;
    unsigned char* bytes = block + records;
    const std::size_t got = std::fread(bytes, 1, static_cast<std::size_t>(remaining), file);
    // Zero-filled past the data, like pages of their own.
    std::memset(bytes + got, 0, pages * kStorePageSize - got);
    store.block = block;
    store.blockBytes = records + pages * kStorePageSize;
    SHPage* record = reinterpret_cast<SHPage*>(block);
    const std::size_t filled = (got + kStorePageSize - 1) / kStorePageSize;
    for (std::size_t i = 0; i < filled; ++i) {
        record[i].data = bytes + i * kStorePageSize;
        record[i].pageNo = static_cast<std::uint16_t>(i);
        LinkMostRecent(store, &record[i]);
        store.direct[i] = &record[i];
    }
    store.pageCount = static_cast<std::int32_t>(filled);
    store.highPage = filled > 0 ? static_cast<std::uint32_t>(filled - 1) : 0;
    store.pos = store.size = static_cast<std::int32_t>(got);
    ok = std::ferror(file) == 0;
    return true;
}

}  // namespace

bool SHPageStore::WriteFrom(std::FILE* file) {
    if (decoded != nullptr) ClearDecoded(this);
    bool ok = false;
    if (FillEmptyInOneBlock(*this, file, ok)) {
        // A stream that grew since it was measured goes on page by page.
        const int c = ok ? std::fgetc(file) : EOF;
        if (c == EOF) return ok && std::ferror(file) == 0;
        std::ungetc(c, file);
    }
    for (;;) {
        const std::uint32_t off = static_cast<std::uint32_t>(pos) & kPageOffsetMask;
        if (off == 0) {
            // A new page is taken only for a byte that is there to go in it.
            const int c = std::fgetc(file);
            if (c == EOF) return std::ferror(file) == 0;
            std::ungetc(c, file);
        }
        SHPage* page = FindPage(*this, pos);
        if (page == nullptr) return false;
        const std::size_t got = std::fread(page->data + off, 1, kStorePageSize - off, file);
        pos += static_cast<std::int32_t>(got);
        if (pos > size) size = pos;
        if (std::ferror(file)) return false;
        if (got < kStorePageSize - off && std::feof(file)) return true;
    }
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
        if (!InBlock(*store, node->data)) std::free(node->data);
        if (!InBlock(*store, node)) std::free(node);
        node = next;
    }
    std::free(store->block);
    ClearDecoded(store);
    ReleaseBlock(store);
}

}  // namespace SHX
}  // namespace Vorn
