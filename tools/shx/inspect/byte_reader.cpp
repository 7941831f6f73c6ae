/*
 * Each method compares what it needs with remaining() before it touches the data or moves pos_.
 * That keeps pos_ at or below size_, so the subtraction in remaining() cannot wrap around.
 */
#include "inspect/byte_reader.h"

namespace Vorn {
namespace SHX {
namespace Tool {

bool ByteReader::U8(std::uint8_t& v) {
    if (remaining() < 1) return false;
    v = data_[pos_++];
    return true;
}

bool ByteReader::U16(std::uint16_t& v) {
    if (remaining() < 2) return false;
    // The low byte comes first: 34 12 reads as 0x1234.
    v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool ByteReader::I16(std::int16_t& v) {
    std::uint16_t u;
    if (!U16(u)) return false;
    // Reinterprets the same 16 bits, so 0xFFFE becomes -2.
    v = static_cast<std::int16_t>(u);
    return true;
}

bool ByteReader::U32(std::uint32_t& v) {
    if (remaining() < 4) return false;
    v = 0;
    // Runs from the last byte to the first, since the highest byte is stored last.
    for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return true;
}

bool ByteReader::Take(std::size_t n, Bytes& out) {
    if (remaining() < n) return false;
    out.assign(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return true;
}

bool ByteReader::Skip(std::size_t n) {
    if (remaining() < n) return false;
    pos_ += n;
    return true;
}

bool ByteReader::Seek(std::size_t pos) {
    // The end itself is a valid position, with nothing remaining.
    if (pos > size_) return false;
    pos_ = pos;
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
