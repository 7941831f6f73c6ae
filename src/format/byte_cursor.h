// The one way the font model reads font bytes: little-endian integers and byte
// runs over borrowed memory. A read that would pass the end fails and leaves
// the position and the output untouched.
#ifndef SHX_FORMAT_BYTE_CURSOR_H
#define SHX_FORMAT_BYTE_CURSOR_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace FontModel {

class ByteCursor {
public:
    ByteCursor(const std::uint8_t* data, std::size_t size, std::size_t pos = 0)
        : data_(data), size_(size), pos_(pos <= size ? pos : size) {}

    bool U8(std::uint8_t& v) {
        if (remaining() < 1) return false;
        v = data_[pos_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (remaining() < 2) return false;
        v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool I16(std::int16_t& v) {
        std::uint16_t u;
        if (!U16(u)) return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (remaining() < 4) return false;
        v = static_cast<std::uint32_t>(data_[pos_]) | (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
            (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool Take(std::size_t n, Bytes& out) {
        if (remaining() < n) return false;
        out.assign(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return true;
    }
    /// Everything from the position to the end.
    Bytes Rest() {
        Bytes out(data_ + pos_, data_ + size_);
        pos_ = size_;
        return out;
    }
    bool StartsWith(const char* text) const {
        const std::size_t n = std::strlen(text);
        return remaining() >= n && std::memcmp(data_ + pos_, text, n) == 0;
    }

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return size_ - pos_; }
    const std::uint8_t* data() const { return data_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_;
};

/// Little-endian output helpers.
inline void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

/// Splits stored definition bytes into a shape's name and program.
Shape ShapeFromDefinition(std::uint16_t code, const Bytes& definition);

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn

#endif
