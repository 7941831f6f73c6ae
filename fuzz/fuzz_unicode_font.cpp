// A Unicode font read by SHFont::LoadFont from a stream, then a fuzzed text
// drawn with fuzzed flags and counts: the plain path, the escape sequences, the
// overscore and underscore lines, sub-glyphs and the measuring modes.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <shx/shx.h>
#include "fuzz_support.h"
#include "input_layout.h"

using namespace Vorn::SHX;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shxfuzz::QuietStdout();
    // A multibyte locale, so that DrawChar's lead-byte and conversion paths run
    // too; where it is missing the "C" locale stays.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

namespace {

// Reads the font from memory; an empty part stands for a stream that has nothing.
bool LoadFrom(SHFont& font, const std::uint8_t* bytes, std::size_t size) {
    static const std::uint8_t kNothing = 0;
    FILE* stream = fmemopen(const_cast<std::uint8_t*>(size > 0 ? bytes : &kNothing), size > 0 ? size : 1, "r");
    if (stream == nullptr) return false;
    if (size == 0) std::fgetc(stream);
    const bool loaded = font.LoadFont(stream);
    std::fclose(stream);
    return loaded;
}

void DrawWith(SHFont& font, int flags, int count, const std::vector<wchar_t>& text) {
    shxfuzz::Place(font);
    font.SetVertical((flags & shxfuzz::kVertical) != 0);
    font.SetTexExMode((flags & shxfuzz::kModeMask) >> shxfuzz::kModeShift);
    font.InitTextExt();
    shxfuzz::CountingSink sink;
    const bool escapes = (flags & shxfuzz::kDrawEscapes) != 0;
    const bool raw = (flags & shxfuzz::kRaw) != 0;
    volatile int drawn = (flags & shxfuzz::kUseDrawText) != 0 ? font.DrawText(text.data(), escapes, count, raw, &sink)
                                                              : font.DrawUCText(text.data(), escapes, raw, &sink);
    if ((flags & shxfuzz::kEachUnit) != 0) {
        for (const wchar_t* at = text.data(); *at != 0; ++at) {
            const unsigned short unit = static_cast<unsigned short>(*at);
            drawn = drawn + font.HasGlyph(unit) + font.HasUCGlyph(unit) + font.IsLeadingByte(static_cast<char>(unit));
            drawn = drawn + font.DrawChar(*at, &sink) + font.DrawUCChar(unit, &sink);
        }
    }
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    font.GetExtents(minX, maxX, minY, maxY);
    drawn = drawn + font.GetFontAscent() + font.GetFontDescent() + font.GetFontModes() + font.GetFontEncoding() +
            font.GetFontType() + font.IsFont();
    (void)drawn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shxfuzz::ResetLibraryState();
    shxfuzz::InputReader in(data, size);
    const int flags = in.U8();
    const int count = static_cast<std::int16_t>(in.U16());
    std::size_t units = in.U16();
    std::size_t textBytes = 2 * units;
    const std::uint8_t* textAt = in.Take(textBytes);
    std::vector<wchar_t> text;
    for (std::size_t i = 0; i + 1 < textBytes; i += 2) text.push_back(static_cast<wchar_t>(textAt[i] | (textAt[i + 1] << 8)));
    text.push_back(0);
    std::size_t fontSize = in.RestSize();
    const std::uint8_t* fontAt = in.Take(fontSize);

    SHFont font;
    LoadFrom(font, fontAt, fontSize);
    if ((flags & shxfuzz::kUseCopy) != 0) {
        SHFont copy;
        copy = font;
        font.LoadFont(nullptr);  // empties the original: the copy must not depend on it
        DrawWith(copy, flags, count, text);
    } else {
        DrawWith(font, flags, count, text);
    }
    return 0;
}
