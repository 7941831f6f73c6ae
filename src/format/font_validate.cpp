// Problems of a Font value that the library would stumble on.
#include <shx/font_model.h>

#include <map>

namespace Vorn {
namespace SHX {
namespace FontModel {

// Gathers the problems of a font into a list instead of stopping at the first, so an empty list
// means that no check here objected. Each entry pairs a path such as shapes[2].program with a
// reason. Control goes from the header to the code range or index, then through the shapes, and
// last to a trial WriteFont whose size is held against kStoreLimit. The font itself is only read.
std::vector<Problem> Validate(const Font& font) {
    std::vector<Problem> out;
    auto add = [&](const std::string& path, const std::string& reason) { out.push_back({path, reason}); };
    const std::string sig = Signature(font.kind);
    // A header shorter than the signature compares unequal here and does not throw. The chain
    // reports at most one header problem, the most basic one first.
    if (font.header.compare(0, sig.size(), sig) != 0) {
        add("header", "does not start with the signature \"" + sig + "\"");
    } else if (font.kind == Kind::Unifont && font.header != DefaultHeader(Kind::Unifont)) {
        add("header", "the library reads only Unicode fonts whose header is exactly \"" + sig + " 1.0\" and a line end");
    } else if (font.header.size() + 1 < 19) {
        add("header", "is shorter than the 18 bytes a header holds before its end byte");
    }
    if (font.header.find('\x1A') != std::string::npos) add("header", "holds the byte 0x1A, which ends a header");

    const std::uint16_t first = FirstCode(font), last = LastCode(font);
    if (font.kind == Kind::Shapes) {
        // Counted as a signed long so that a last code below the first gives zero or less instead
        // of wrapping. Codes 0..8190 make 8191 and pass, 0..8191 make 8192 and are reported.
        const long range = static_cast<long>(last) - first + 1;
        if (range <= 0 || range >= 8192) {
            add("lastCode", "the code range " + std::to_string(first) + ".." + std::to_string(last) +
                                " is not one the library loads (fewer than 8192 codes)");
        }
        if (font.shapes.empty()) add("shapes", "a shapes font needs at least one shape");
    }
    if (font.kind == Kind::BigFont) {
        if (font.Find(0) == nullptr) add("shapes", "a big font needs its font information (code 0)");
        if (IndexSize(font) < 1) add("indexSize", "is not above 0");
    }
    // Maps a code to the first shape that uses it; later duplicates do not replace the entry, so a
    // third one also points back to the first.
    std::map<std::uint16_t, std::size_t> seen;
    for (std::size_t i = 0; i < font.shapes.size(); ++i) {
        const Shape& s = font.shapes[i];
        const std::string at = "shapes[" + std::to_string(i) + "]";
        if (font.kind == Kind::Shapes && (s.code < first || s.code > last)) {
            add(at + ".code", std::to_string(s.code) + " lies outside the code range " + std::to_string(first) +
                                  ".." + std::to_string(last));
        }
        auto dup = seen.find(s.code);
        if (dup != seen.end()) {
            add(at + ".code", std::to_string(s.code) + " is also the code of shapes[" +
                                  std::to_string(dup->second) + "]");
        } else {
            seen[s.code] = i;
        }
        if (s.name.find('\0') != std::string::npos) add(at + ".name", "holds a zero byte, which ends a name");
        // Code 0 holds the font information, which is data and not a program, so it is not checked
        // as commands.
        if (s.code != 0) {
            const std::string why = CheckProgram(s, DialectOf(font.kind));
            if (!why.empty()) add(at + ".program", why);
        }
    }
    if (font.kind != Kind::Unifont && !font.preserved) {
        const BytesResult written = WriteFont(font);
        std::size_t stored = written.bytes.size();
        // A shapes font's store holds an offset table entry per code of the
        // range and the definitions; a big font's store holds the whole file.
        if (font.kind == Kind::Shapes) {
            // Codes 65..90 are 26 entries of 4 bytes, 104 bytes before any definition is added.
            stored = 4u * (static_cast<std::size_t>(last) - first + 1);
            for (const Shape& s : font.shapes) stored += s.Definition().size();
        }
        if (!written.ok()) {
            add("shapes", written.error);
        } else if (stored > kStoreLimit) {
            add("shapes", "the font needs " + std::to_string(stored) + " bytes of the library's store, more than its " +
                              std::to_string(kStoreLimit) + "");
        }
    }
    return out;
}

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
