// The general font target's companion for long shape programs: the same load
// and placement, but only the single-byte codes, the three redirected symbols
// and U+0100 to U+0102 are drawn, so each character can be given a work budget
// large enough for programs of real length (fuzz_general_font draws all 65536
// codes and so must keep each character very short).
#include <cstddef>
#include <cstdint>
#include <shx/shx.h>
#include "fuzz_support.h"

using namespace Vorn::SHX;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shxfuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shxfuzz::ResetLibraryState();
    const std::wstring path = shxfuzz::WriteScratch("normal.shx", data, size);

    SHGeneralFont font;
    shxfuzz::LoadAndPlace(font, path);
    shxfuzz::DrawInModes(font, {kDraw, kMeasureStrokes, kMeasureAll}, [](SHGeneralFont& f, SHDrawHandler* h) {
        for (unsigned code = 0; code <= 0x102; ++code) f.DrawChar(static_cast<wchar_t>(code), h);
        const wchar_t symbols[] = {0x00B0, 0x00B1, 0x2205, 0x2300, 0xE800};
        for (wchar_t ch : symbols) f.DrawChar(ch, h);
    });
    return 0;
}
