// Helpers for tests that load damaged font files: byte patches at the places
// the loaders read, a host allocator that runs out of memory on request, and a
// capture of what the library prints.
#ifndef SHX_TESTS_SUPPORT_MALFORMED_FONTS_H
#define SHX_TESTS_SUPPORT_MALFORMED_FONTS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include "support/counting_allocator.h"
#include "support/font_builder.h"

namespace shxtest {

/// The first n bytes of a font.
Bytes Prefix(const Bytes& font, std::size_t n);
/// Offset of the first byte after the header's 0x1A (the kind's own data).
std::size_t DataStart(const Bytes& font);
/// Overwrites a little-endian value at offset at.
void PatchU16(Bytes& font, std::size_t at, int v);
void PatchU32(Bytes& font, std::size_t at, std::uint32_t v);

/// Big fonts as BuildBigFont lays them out: where the index starts (after the
/// header, the three counts and the escape ranges) and where slot i lies.
std::size_t BigIndexStart(const Bytes& font);
inline std::size_t BigSlotAt(const Bytes& font, int slot) { return BigIndexStart(font) + 8 * static_cast<std::size_t>(slot); }
/// The slot that holds code (found the way the font's hash places it), or -1.
int BigSlotOf(const Bytes& font, int code);

/// A counting allocator whose allocations fail from the (failAt + 1)-th on
/// (failAt 0: the very first fails); negative never fails.
class FailingAllocator : public CountingAllocator {
public:
    explicit FailingAllocator(long failAt) : failAt_(failAt) {}
    void* Allocate(std::size_t size) override {
        if (failAt_ >= 0 && attempts_++ >= failAt_) {
            ++failures;
            return nullptr;
        }
        return CountingAllocator::Allocate(size);
    }

    long failures = 0;  ///< allocations refused so far

private:
    long failAt_;
    long attempts_ = 0;
};

/// What the library prints to standard output while the object lives.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    /// Ends the capture (once) and returns the text.
    std::string Text();

private:
    bool open_;
    std::string text_;
};

}  // namespace shxtest

#endif
