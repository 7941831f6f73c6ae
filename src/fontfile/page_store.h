// Paged byte store: a file-like, position-based store of 16 KiB pages.
#ifndef SHX_FONTFILE_PAGE_STORE_H
#define SHX_FONTFILE_PAGE_STORE_H

#include <cstdint>
#include <cstdio>
#include "shx_limits.h"

namespace Vorn {
namespace SHX {

struct SHDecodedShapes;

struct SHPage {
    SHPage* next;
    SHPage* prev;
    std::uint16_t pageNo;
    unsigned char* data;
};

/// Pages in a circular list with a sentinel, least recently used first.
/// Pages are never evicted; at most kMaxStorePages exist, and a read or write
/// that would need another stops there and returns the count done so far.
struct SHPageStore {
    std::int32_t pageCount;
    std::uint32_t highPage;
    std::int32_t pos;
    std::int32_t size;
    SHPage pages;  ///< sentinel of the page list
    /// The pages of the first kMaxStorePages page numbers (where the loaders,
    /// which write from position 0 on, put every page), found without a walk.
    SHPage* direct[kMaxStorePages];
    /// Pages (records and bytes) made together by WriteFrom in one block,
    /// released with the store rather than page by page; or null.
    unsigned char* block;
    std::size_t blockBytes;
    /// The engine's decoded programs of this store's shapes, or null; emptied
    /// by every write, freed with the store.
    SHDecodedShapes* decoded;

    /// Copies up to n bytes from pos into buf; returns the count copied.
    std::uint32_t Read(void* buf, std::uint32_t n);
    /// Copies n bytes from buf to pos; returns the count written.
    std::uint32_t Write(const void* buf, std::uint32_t n);
    /// Copies the rest of the stream to pos, straight into the pages; false
    /// on a read error or when the pages run out before the stream does.
    bool WriteFrom(std::FILE* file);
    /// Moves pos to p; a negative p leaves it unchanged.
    void Seek(std::int32_t p);
};

/// A new, empty store from the host allocator; null when no memory can be had.
SHPageStore* CreatePageStore();
/// Frees every page and releases the record; null is ignored.
void DestroyPageStore(SHPageStore* store);

}  // namespace SHX
}  // namespace Vorn

#endif
