// The records a loaded font pair lives in.
#ifndef SHX_FONTFILE_FONT_RECORDS_H
#define SHX_FONTFILE_FONT_RECORDS_H

#include <cstdint>
#include "fontfile/page_store.h"
#include "shx_limits.h"

namespace Vorn {
namespace SHX {

class SHFont;
struct SHBigIndex;

/// Descriptor type flags.
enum : std::uint32_t { kShapeFile = 0x01, kBigFont = 0x08, kUnifont = 0x10 };

/// One loaded font. Loaded when name[0] is not zero.
struct SHFontDesc {
    wchar_t name[kFontNameCapacity];  ///< stored file name (16-bit units)
    double height;                    ///< height divisor, 1.0 when loaded
    std::uint16_t firstCode;
    std::uint16_t lastCode;
    SHFont* shFont;                   ///< Unicode font engine, not owned here
    std::uint32_t typeFlags;
    double charWidth;                 ///< big fonts only
};

/// The loaded data of both fonts of a pair.
struct SHFontSet {
    std::int16_t bigIndexSize;
    std::uint32_t bigIndexOffset;
    std::int32_t tablePos;
    std::uint32_t writePos;
    std::uint32_t* offsetTable;  ///< general heap; one entry per code of the normal range
    SHPageStore* store;          ///< normal (shapes) font
    char message[256];           ///< printed when a shapes load fails; always empty
    SHFontDesc normalDesc;
    SHFontDesc extDesc;
    SHPageStore* bigStore;       ///< the whole big-font file
    std::uint32_t offsetCount;   ///< entries in offsetTable; lookups stay inside it
    SHBigIndex* bigIndex;        ///< bigStore's index in memory, or null
    bool bigIndexPending;        ///< the index is to be built at the first lookup of a drawn character
    /// Beside each offsetTable entry (in the same block): the bytes of the
    /// shape's name with its zero byte, or 0 when the name does not end
    /// inside the definition. Null with offsetTable.
    std::uint16_t* nameBytes;
};

/// What every drawing state points to.
struct SHFontPair {
    SHFontSet* fontSet;
    SHFontDesc* staging;
};

/// Descriptor tests shared by the engine.
inline bool IsLoaded(const SHFontDesc& d) { return d.name[0] != 0; }
inline bool NormalIsUnifont(const SHFontSet& s) {
    return IsLoaded(s.normalDesc) && (s.normalDesc.typeFlags & kUnifont) != 0;
}
inline bool BigFontLoaded(const SHFontSet& s) {
    return IsLoaded(s.extDesc) && (s.extDesc.typeFlags & kBigFont) != 0;
}

}  // namespace SHX
}  // namespace Vorn

#endif
