// One file loaded as the normal font of a general font object, then every
// 16-bit code drawn in each of the three drawing modes under a placement that
// is not the identity. Loading must fail or succeed cleanly, and no character
// may crash, read outside the data, leak or run without bound.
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
    // A failed load keeps what it had read; its handlers still draw that part.
    font.LoadFont();
    shxfuzz::Place(font);
    volatile int metrics = font.GetFontAscent() + font.GetFontDescent();
    (void)metrics;

    SHDrawHandler* handler = font.AcquireSHDrawHandler();
    if (handler == nullptr) return 0;
    shxfuzz::CountingSink sink;
    handler->TextDraw(&sink);
    const _SHXFontDrawingMode modes[] = {kDraw, kMeasureStrokes, kMeasureAll};
    for (_SHXFontDrawingMode mode : modes) {
        font.SetTexExMode(mode, handler);
        font.InitTextExt(handler);
        font.SetCursorPos(shpoint3(), handler);
        for (unsigned code = 0; code <= 0xFFFF; ++code) font.DrawChar(static_cast<wchar_t>(code), handler);
        double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
        font.GetExtents(minX, maxX, minY, maxY, handler);
    }
    handler->Delete();
    return 0;
}
