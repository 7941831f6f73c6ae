// The one way the loaders read font bytes: little-endian integers and byte runs
// from the file being loaded or from a paged byte store. Every read says
// whether all of its bytes arrived, so a file cut short is always noticed.
#ifndef SHX_FONTFILE_BYTE_READER_H
#define SHX_FONTFILE_BYTE_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "fontfile/page_store.h"

namespace Vorn {
namespace SHX {

/// Bytes from an open stream (the file being loaded).
struct FileSource {
    FILE* file;
    std::size_t Take(void* out, std::size_t n) { return file == nullptr ? 0 : std::fread(out, 1, n, file); }
};

/// Bytes from a paged byte store at its current position, through its Read only.
struct StoreSource {
    SHPageStore* store;
    std::size_t Take(void* out, std::size_t n) {
        if (store == nullptr || n > UINT32_MAX) return 0;
        return store->Read(out, static_cast<std::uint32_t>(n));
    }
};

template <class Source>
class ByteReader {
public:
    explicit ByteReader(Source source) : source_(source) {}

    /// Up to n bytes; the count that arrived.
    std::size_t Some(void* out, std::size_t n) { return n == 0 ? 0 : source_.Take(out, n); }
    /// Exactly n bytes, or false.
    bool Bytes(void* out, std::size_t n) { return Some(out, n) == n; }

    bool U8(std::uint8_t& v) { return Bytes(&v, 1); }
    bool U16(std::uint16_t& v) {
        unsigned char b[2];
        if (!Bytes(b, 2)) return false;
        v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool I16(std::int16_t& v) {
        std::uint16_t u;
        if (!U16(u)) return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    bool U32(std::uint32_t& v) {
        unsigned char b[4];
        if (!Bytes(b, 4)) return false;
        v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return true;
    }
    /// Reads single bytes until one equal to stop has been read; false when the data ends first.
    bool SkipPast(std::uint8_t stop) {
        std::uint8_t b;
        while (U8(b)) {
            if (b == stop) return true;
        }
        return false;
    }

private:
    Source source_;
};

using FileReader = ByteReader<FileSource>;
using StoreReader = ByteReader<StoreSource>;

inline FileReader ReadFile(FILE* file) { return FileReader(FileSource{file}); }
inline StoreReader ReadStore(SHPageStore* store) { return StoreReader(StoreSource{store}); }

}  // namespace SHX
}  // namespace Vorn

#endif
