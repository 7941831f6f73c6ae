// Loading a Unicode font as the normal font of a pair: the glyphs go into an
// SHFont object, which the general font object then owns.
#include <cwchar>
#include <new>
#include <shx/allocator.h>
#include <shx/unicode_font.h>
#include "fontfile/font_file.h"
#include "fontfile/path_split.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kShapesEncoding = 2;

void DestroyFont(SHFont* font) {
    font->~SHFont();
    ReleaseBlock(font);
}

int Refused() {
    CloseLoadFile();
    return 0;
}

}  // namespace

int LoadUnifont(SHFontPair* pair, const wchar_t* path, int mode) {
    if (pair == nullptr || pair->fontSet == nullptr || pair->staging == nullptr) return Refused();
    // The name is worked out first so that a refused name costs no glyph reading;
    // file name or extension beyond the splitter's limits refuse the font.
    wchar_t storedName[kFontNameCapacity];
    if (!MakeStoredName(path, kUnifontNameWorkBuffer, true, storedName)) return Refused();
    if (std::fseek(gLoadFile, 0, SEEK_SET) != 0) return Refused();

    // The block is taken and constructed in two steps so that an allocator
    // with no memory left fails the load instead of constructing at null.
    void* block = ::operator new(sizeof(SHFont), Vell::Objects::ObjModel::mDefaultAllocator);
    if (block == nullptr) return Refused();
    SHFont* font = ::new (block) SHFont();
    if (!font->LoadFont(gLoadFile)) {
        DestroyFont(font);
        return Refused();
    }
    const bool shapeFile = font->encoding == kShapesEncoding;
    if (!RoleAccepts(mode, shapeFile ? FontClass::kShapeFile : FontClass::kTextFont)) {
        DestroyFont(font);
        return Refused();
    }

    SHFontDesc* staging = pair->staging;
    staging->typeFlags = kUnifont | (shapeFile ? kShapeFile : 0u);
    staging->shFont = font;
    staging->height = 1.0;
    font->fontScaling = 1.0;
    std::wmemcpy(staging->name, storedName, kFontNameCapacity);
    pair->fontSet->normalDesc = *staging;
    CloseLoadFile();
    return 1;
}

}  // namespace SHX
}  // namespace Vorn
