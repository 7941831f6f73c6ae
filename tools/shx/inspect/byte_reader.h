// One way to read the bytes of a font file the tool describes or checks:
// little-endian integers and byte runs, every read reporting a short read.
#ifndef SHX_TOOL_BYTE_READER_H
#define SHX_TOOL_BYTE_READER_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

using Bytes = std::vector<std::uint8_t>;

/// Reads from a byte array it borrows; a read that would pass the end fails,
/// leaves the position where it was and leaves the output untouched.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    bool U8(std::uint8_t& v);
    bool U16(std::uint16_t& v);
    bool I16(std::int16_t& v);
    bool U32(std::uint32_t& v);
    /// Copies n bytes.
    bool Take(std::size_t n, Bytes& out);
    bool Skip(std::size_t n);
    /// Moves to an absolute position; fails past the end.
    bool Seek(std::size_t pos);

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
