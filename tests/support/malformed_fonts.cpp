/*
 * Locates fields in a font's bytes from its own header and counts, so that tests can cut or
 * overwrite exactly there, and captures printed output. The big-font lookups build on each other:
 * DataStart gives the counts, the range count gives BigIndexStart, and slots are numbered from
 * there. Patching and 16-bit reads go through at(), so an offset past the end throws instead of
 * touching other memory.
 */
#include "support/malformed_fonts.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace shxtest {

Bytes Prefix(const Bytes& font, std::size_t n) {
    return Bytes(font.begin(), font.begin() + static_cast<long>(n < font.size() ? n : font.size()));
}

std::size_t DataStart(const Bytes& font) {
    for (std::size_t i = 19; i < font.size(); ++i) {
        if (font[i] == 0x1A) return i + 1;
    }
    throw std::runtime_error("font has no end of header");
}

void PatchU16(Bytes& font, std::size_t at, int v) {
    font.at(at) = static_cast<std::uint8_t>(v & 0xFF);
    font.at(at + 1) = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void PatchU32(Bytes& font, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) font.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(v >> (8 * i));
}

static int ReadU16(const Bytes& font, std::size_t at) { return font.at(at) | (font.at(at + 1) << 8); }

std::size_t BigIndexStart(const Bytes& font) {
    const std::size_t data = DataStart(font);
    const int ranges = static_cast<std::int16_t>(ReadU16(font, data + 4));
    // Three 16-bit counts take 6 bytes and each range 4: with data at 25 and two ranges, the index
    // starts at 25 + 6 + 8 = 39. A negative count is taken as zero.
    return data + 6 + 4 * static_cast<std::size_t>(ranges > 0 ? ranges : 0);
}

int BigSlotOf(const Bytes& font, int code) {
    const int size = static_cast<std::int16_t>(ReadU16(font, DataStart(font) + 2));
    for (int s = 0; s < size; ++s) {
        const std::size_t at = BigSlotAt(font, s);
        // A slot whose last four bytes are all zero counts as empty; without this test, code 0
        // would match an unused slot.
        const bool used = font.at(at + 4) | font.at(at + 5) | font.at(at + 6) | font.at(at + 7);
        if (used && ReadU16(font, at) == code) return s;
    }
    return -1;
}

StdoutCapture::StdoutCapture() : open_(true) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
}

// Ends a capture that is still open, since gtest allows only one on stdout at a time; after an
// earlier Text() this does nothing more.
StdoutCapture::~StdoutCapture() { Text(); }

std::string StdoutCapture::Text() {
    if (open_) {
        std::fflush(stdout);
        text_ = testing::internal::GetCapturedStdout();
        open_ = false;
    }
    return text_;
}

}  // namespace shxtest
