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
    shxfuzz::LoadAndPlace(font, normalPath, bigPath);
    int mode = (selector >> shxfuzz::kPairModeShift) & 3;
    if (mode == 3) mode = kMeasureAll;
    shxfuzz::DrawInModes(font, {static_cast<_SHXFontDrawingMode>(mode)}, [](SHGeneralFont& f, SHDrawHandler* h) {
        for (unsigned code = 0; code <= 0xFFFF; ++code) f.DrawChar(static_cast<wchar_t>(code), h);
    });
    return 0;
}
