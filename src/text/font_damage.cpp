// Where the loaders' reading of a refused font breaks down, in their order.
#include <cstring>

#include "shx_limits.h"
#include "text/font_reading.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr int kMaxShapesCodeRange = 8192;
constexpr std::size_t kSlotBytes = 8;
// The paged store keeps a big font whole, up to its page limit.
constexpr std::size_t kMaxBigFontBytes = static_cast<std::size_t>(kStorePageSize) * kMaxStorePages;
constexpr char kUnifontSignature[] = "Tessarn-86 unifont 1.0\r\n\x1A";
// Leaves out the literal's closing zero, which is not part of the header.
constexpr std::size_t kUnifontSignatureBytes = 25;

// Means that no fault was found; ExplainLoadFailure then falls back to its general message.
Error Nothing() { return Error{}; }

std::string Code(int code) { return std::to_string(code); }

}  // namespace

Error DamagedAt(const std::string& path, const std::string& what, std::size_t offset) {
    return Error{ErrorCode::kDamaged, path + " is damaged at offset " + std::to_string(offset) + ": " + what,
                 static_cast<std::int64_t>(offset)};
}

// Walks the file as code range, shape count, index, shape bytes and end marker, and returns at the
// first fault. start is the offset just after the header's end byte.
Error ExplainShapesFont(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t start) {
    ByteReader in{bytes, start};
    int first, last, count;
    if (!in.U16(first) || !in.U16(last)) return DamagedAt(path, "the file ends before its code range", in.pos);
    if (first != 0) {
        return Error{ErrorCode::kWrongKind, path + " is a shape file (its codes do not start at 0), not a text font",
                     -1};
    }
    const std::size_t countAt = in.pos;
    if (!in.I16(count) || count <= 0) return DamagedAt(path, "no shape count", countAt);
    struct Entry {
        int code, length;
    };
    std::vector<Entry> index(static_cast<std::size_t>(count));
    const std::size_t indexAt = in.pos;
    // The index is read whole first, because the shapes' bytes follow it back to back in index
    // order.
    for (Entry& e : index) {
        if (!in.I16(e.code) || !in.I16(e.length)) return DamagedAt(path, "the shape index breaks off", in.pos);
    }
    // Version 1.0 files also get copies at 256 to 258 of older codes.
    const bool oldVersion = bytes.size() >= 21 && std::memcmp(&bytes[18], "1.0", 3) == 0;
    if (oldVersion) {
        // These copies widen the range before the entries are checked: with last 130 and code 129
        // in the index, last becomes 258 and the range 259, so an entry with code 200 passes.
        for (const Entry& e : index) {
            const int c = e.code;
            int extra = -1;
            if (c == 127 || c == 248) extra = 256;
            if (c == 128 || c == 241) extra = 257;
            if (c == 129 || c == 237) extra = 258;
            if (extra > last) last = extra;
        }
    }
    const int range = last - first + 1;
    // first is 0 here, so the highest last that passes is 8190. The bound also limits the size of
    // seen.
    if (range <= 0 || range >= kMaxShapesCodeRange) return DamagedAt(path, "an impossible code range", start);
    std::vector<bool> seen(static_cast<std::size_t>(range), false);
    for (std::size_t i = 0; i < index.size(); ++i) {
        const Entry& e = index[i];
        // Each entry takes 4 bytes, so the one with i = 3 sits at indexAt + 12.
        const std::size_t entryAt = indexAt + 4 * i;
        if (e.code < first || e.code > last) {
            return DamagedAt(path, "shape " + Code(e.code) + " lies outside the code range", entryAt);
        }
        // A repeated code reads nothing: what follows is then read from the wrong place.
        if (seen[static_cast<std::size_t>(e.code - first)]) continue;
        seen[static_cast<std::size_t>(e.code - first)] = true;
        // Must come before the cast below, which would turn a negative length into a huge one.
        if (e.length < 0) return DamagedAt(path, "shape " + Code(e.code) + " has a negative length", entryAt);
        const std::size_t at = in.pos;
        if (!in.Skip(static_cast<std::size_t>(e.length))) {
            return DamagedAt(path, "shape " + Code(e.code) + " runs past the end of the file", at);
        }
    }
    // The size test comes first so that memcmp reads three bytes that exist.
    if (bytes.size() - in.pos < 3 || std::memcmp(&bytes[in.pos], "EOF", 3) != 0) {
        return DamagedAt(path, "no end marker after the shapes", in.pos);
    }
    return Nothing();
}

// Steps over the escape ranges and then looks through the index for the font information. The
// other shapes are not checked, so a file damaged there gets no specific reason from here.
Error ExplainBigFont(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t start) {
    if (bytes.size() > kMaxBigFontBytes) {
        return Error{ErrorCode::kNotReadable,
                     path + " is larger than a big font can be (" + std::to_string(kMaxBigFontBytes >> 20) + " MiB)",
                     -1};
    }
    ByteReader in{bytes, start};
    int reserved, size, ranges;
    if (!in.U16(reserved) || !in.I16(size)) return DamagedAt(path, "the file ends before its index size", in.pos);
    const std::size_t rangesAt = in.pos;
    if (!in.I16(ranges)) return DamagedAt(path, "the file ends before its range count", rangesAt);
    // A range takes 4 bytes; a zero or negative count skips nothing.
    if (ranges > 0 && !in.Skip(4 * static_cast<std::size_t>(ranges))) {
        return DamagedAt(path, "the escape ranges break off", in.pos);
    }
    const std::size_t indexAt = in.pos;
    // rangesAt - 2 is where the index size itself was read.
    if (size < 1) return DamagedAt(path, "an empty shape index", rangesAt - 2);
    // The font information is code 0, which hashes to slot 0; then linear probing.
    for (int probe = 0; probe < size; ++probe) {
        // Each probe gets its own reader, as slots are addressed by number: probe 3 starts at
        // indexAt + 24.
        ByteReader slot{bytes, indexAt + kSlotBytes * static_cast<std::size_t>(probe)};
        if (slot.pos > bytes.size()) return DamagedAt(path, "the shape index breaks off", bytes.size());
        int code, length;
        unsigned long position;
        if (!slot.U16(code) || !slot.I16(length) || !slot.U32(position)) {
            return DamagedAt(path, "the shape index breaks off", slot.pos);
        }
        // Position 0 marks an empty slot, which ends the probing; the search has then failed.
        if (position == 0) break;
        if (code != 0) continue;
        const std::size_t entryAt = slot.pos - kSlotBytes;
        // position is compared with the size first, so the subtraction cannot wrap below zero.
        if (length < 0 || position > bytes.size() || bytes.size() - position < static_cast<std::size_t>(length)) {
            return DamagedAt(path, "the font information runs past the end of the file", entryAt);
        }
        return Nothing();
    }
    return DamagedAt(path, "the shape index has no font information (code 0)", indexAt);
}

// Compares the whole header from byte 0, as IdentifyFontFile matched just its first 18 characters,
// then steps through the glyph records. The encoding is judged last, so damage in a record is
// reported ahead of a wrong kind.
Error ExplainUnifont(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (bytes.size() < kUnifontSignatureBytes ||
        std::memcmp(bytes.data(), kUnifontSignature, kUnifontSignatureBytes) != 0) {
        // Finds the first byte that differs: a header with version 1.1 gives offset 21, and a file
        // cut short within a matching header gives its size.
        std::size_t at = 0;
        while (at < kUnifontSignatureBytes && at < bytes.size() &&
               bytes[at] == static_cast<unsigned char>(kUnifontSignature[at])) {
            ++at;
        }
        return DamagedAt(path, "its header is not that of a Unicode font 1.0", at);
    }
    ByteReader in{bytes, kUnifontSignatureBytes};
    int count;
    if (!in.U16(count)) return DamagedAt(path, "the file ends before its glyph count", in.pos);
    std::vector<bool> seen(0x10000, false);
    int encoding = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t recordAt = in.pos;
        int code, length;
        if (!in.U16(code) || !in.U16(length)) {
            return DamagedAt(path, "glyph record " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                       " breaks off",
                             recordAt);
        }
        // A repeated code reads nothing: the next record is read from inside its bytes.
        if (seen[static_cast<std::size_t>(code)]) continue;
        seen[static_cast<std::size_t>(code)] = true;
        if (!in.Skip(static_cast<std::size_t>(length))) {
            return DamagedAt(path, "glyph " + Code(code) + " runs past the end of the file", recordAt);
        }
        if (code == 0) {
            // The font information: name, zero byte, above, below, modes, encoding.
            const unsigned char* info = &bytes[in.pos - static_cast<std::size_t>(length)];
            const void* zero = std::memchr(info, 0, static_cast<std::size_t>(length));
            // name counts the name and its zero byte, so a name of 2 characters makes it 3 and
            // puts the encoding at info[6]. Without a zero byte it equals the length, the test
            // below fails and encoding stays as it was.
            const std::size_t name = zero != nullptr ? static_cast<const unsigned char*>(zero) - info + 1 : length;
            if (name + 3 < static_cast<std::size_t>(length)) encoding = info[name + 3];
        }
    }
    if (encoding == 2) {
        return Error{ErrorCode::kWrongKind, path + " is a collection of shapes (encoding 2), not a text font", -1};
    }
    return Nothing();
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
