// Identification and loading of the three kinds of font file, and shape lookup.
#ifndef SHX_FONTFILE_FONT_FILE_H
#define SHX_FONTFILE_FONT_FILE_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include "fontfile/font_records.h"

namespace Vorn {
namespace SHX {

struct SHDrawState;

/// The stream of the file being loaded; null outside a load.
extern FILE* gLoadFile;
/// Encoding class of the most recently loaded big font (0 none, 1 Japanese,
/// 2 traditional Chinese, 3 Korean, 4 Korean Johab, 5 simplified Chinese).
extern int gBigFontEncoding;
/// While above 0 the loaders and the interpreter print none of their
/// messages: the text layer counts its running calls here, since it reports
/// failures as values. The public classes used on their own print as ever.
extern std::atomic<int> gMessagesMuted;
/// Whether a message may go to standard output now.
inline bool MessagesAllowed() { return gMessagesMuted.load(std::memory_order_relaxed) == 0; }

/// Role bits: which kinds of file a caller accepts.
enum : int { kRoleText = 1, kRoleShapeFile = 2, kRoleBigFont = 4 };

/// Opens, identifies and loads one font file into pair. 1 loaded; 0 path too
/// long or refused/failed in a loader; -1 unreadable or not a font file.
int OpenFontFile(SHFontPair* pair, const wchar_t* path, int mode, int* kind);
/// Version text of the shapes font in gLoadFile: 1 "1.0", 2 "1.1", -1 other.
int ReadShapesVersion();
/// Whether a file of the given class is accepted under mode.
enum class FontClass { kTextFont, kShapeFile, kBigFont };
bool RoleAccepts(int mode, FontClass cls);

int LoadShapesFont(SHFontPair* pair, const wchar_t* path, int mode, int version);
int LoadBigFont(SHFontPair* pair, const wchar_t* path, int mode, int kind);
bool ParseBigFontHeader(SHFontPair* pair, SHFontDesc* desc);
void SetBigFontEncoding(const wchar_t* name);
int LoadUnifont(SHFontPair* pair, const wchar_t* path, int mode);

/// One slot of a big font's hashed index.
struct BigIndexSlot {
    std::uint16_t code;
    std::int16_t length;
    std::uint32_t position;
};

/// >0 found after that many probes; <0 an empty slot ended the search; 0 not
/// found after probing every slot (or maxProbes of them).
int FindBigFontEntry(SHFontPair* pair, std::uint16_t code, BigIndexSlot* out, SHPageStore* store,
                     std::uint32_t indexOffset, int size, int maxProbes = INT32_MAX);
/// FindBigFontEntry in the pair's big font for a character being drawn: it
/// probes no more slots than the character's work budget has left and charges
/// each slot it probes.
int FindBigFontEntryCharged(SHDrawState* state, SHFontPair* pair, std::uint16_t code, BigIndexSlot* out);
/// The store positioned at the shape's definition, or null; sets fontDivisor.
/// nameBytes, when given, receives the length of the shape's name with its
/// zero byte when it is known (shapes of the normal font), else 0.
SHPageStore* LocateShape(SHFontPair* pair, int code, SHDrawState* state, std::uint32_t* nameBytes = nullptr);
/// LocateShape for a code just found in the big font's index at slot after
/// probes probes: the store as LocateShape would leave it, with the budget
/// charged as its own lookup would charge it. Null, nothing changed, where
/// LocateShape would not take that slot at once (the normal font has the
/// code, the budget could not cover the lookup again, ...).
SHPageStore* LocateFoundBigShape(SHFontPair* pair, int code, SHDrawState* state, const BigIndexSlot& slot, int probes);
/// Whether the normal shapes font defines code; positions its store if so
/// (and gives the name's length as LocateShape does).
bool LocateNormalShape(SHFontPair* pair, int code, SHDrawState* state, std::uint32_t* nameBytes = nullptr);

/// Stored-name helper shared by the loaders: appends ".shx" when the text in buf
/// is not empty and is shorter than five characters or has no dot fourth from
/// the end. False, buf unchanged, when the result would not fit capacity units.
bool AppendShxExtension(wchar_t* buf, int capacity);

/// Closes gLoadFile, if open, and sets it to null.
void CloseLoadFile();

}  // namespace SHX
}  // namespace Vorn

#endif
