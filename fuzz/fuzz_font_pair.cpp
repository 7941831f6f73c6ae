// A font pair from one input cut in two: a normal font (shapes or Unicode) and
// a big font under a file name that picks its encoding class. Every 16-bit code
// is drawn once, through the dispatch's code-page conversion, the big font's
// hashed index and the forwarding to a Unicode normal font.
#include <cstddef>
#include <cstdint>
#include <shx/shx.h>
#include "fuzz_support.h"
#include "input_layout.h"

using namespace Vorn::SHX;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shxfuzz::QuietStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shxfuzz::ResetLibraryState();
    shxfuzz::InputReader in(data, size);
    const int selector = in.U8();
    std::size_t normalSize = in.U16();
    const std::uint8_t* normal = in.Take(normalSize);
    std::size_t bigSize = in.RestSize();
    const std::uint8_t* big = in.Take(bigSize);

    const std::wstring normalPath = shxfuzz::WriteScratch("normal.shx", normal, normalSize);
    const std::wstring bigPath =
        shxfuzz::WriteScratch(shxfuzz::kPairBigFontNames[selector & shxfuzz::kPairNameMask], big, bigSize);

    SHGeneralFont font;
    font.SetNormalFont(normalPath.c_str());
    font.SetExtFont(bigPath.c_str());
    font.LoadFont();
    shxfuzz::Place(font);
    volatile int metrics = font.GetFontAscent() + font.GetFontDescent();
    (void)metrics;

    SHDrawHandler* handler = font.AcquireSHDrawHandler();
    if (handler == nullptr) return 0;
    shxfuzz::CountingSink sink;
    handler->TextDraw(&sink);
    int mode = (selector >> shxfuzz::kPairModeShift) & 3;
    if (mode == 3) mode = kMeasureAll;
    font.SetTexExMode(static_cast<_SHXFontDrawingMode>(mode), handler);
    font.InitTextExt(handler);
    for (unsigned code = 0; code <= 0xFFFF; ++code) font.DrawChar(static_cast<wchar_t>(code), handler);
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    font.GetExtents(minX, maxX, minY, maxY, handler);
    handler->Delete();
    return 0;
}
