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
    shxfuzz::LoadAndPlace(font, path);
    shxfuzz::DrawInModes(font, {kDraw, kMeasureStrokes, kMeasureAll}, [](SHGeneralFont& f, SHDrawHandler* h) {
        for (unsigned code = 0; code <= 0xFFFF; ++code) f.DrawChar(static_cast<wchar_t>(code), h);
    });
    return 0;
}
