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
    font.SetNormalFont(path.c_str());
    font.LoadFont();
    shxfuzz::Place(font);
    volatile int metrics = font.GetFontAscent() + font.GetFontDescent();
    (void)metrics;

    SHDrawHandler* handler = font.AcquireSHDrawHandler();
    if (handler == nullptr) return 0;
    shxfuzz::CountingSink sink;
    handler->TextDraw(&sink);
    const wchar_t symbols[] = {0x00B0, 0x00B1, 0x2205, 0x2300, 0xE800};
    const _SHXFontDrawingMode modes[] = {kDraw, kMeasureStrokes, kMeasureAll};
    for (_SHXFontDrawingMode mode : modes) {
        font.SetTexExMode(mode, handler);
        font.InitTextExt(handler);
        font.SetCursorPos(shpoint3(), handler);
        for (unsigned code = 0; code <= 0x102; ++code) font.DrawChar(static_cast<wchar_t>(code), handler);
        for (wchar_t ch : symbols) font.DrawChar(ch, handler);
        double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
        font.GetExtents(minX, maxX, minY, maxY, handler);
    }
    handler->Delete();
    return 0;
}
