// The realistic fonts and texts the ratio table measures, made by the fixture
// writer: Hershey simplex as a shapes font and as a Unicode font (from the
// same glyphs the Hershey peer draws), big fonts with realistic programs and
// chosen index layouts, and a large Unicode font.
#ifndef SHX_BENCH_RATIOS_RATIO_FONTS_H
#define SHX_BENCH_RATIOS_RATIO_FONTS_H

#include <string>
#include <vector>

struct hershey_font;

namespace shxratios {

/// The Latin paragraph: printable ASCII text of about 4,000 characters.
const std::wstring& LatinParagraph();

/// The Hershey simplex font as loaded by the peer library (null if missing).
hershey_font* HersheySimplex();

/// Paths of the fonts, written once per process into a temporary folder.
const std::string& HersheyShapesFontPath();
const std::string& HersheyUnifontPath();

/// Japanese characters of the big fonts, in order of their Shift_JIS codes.
struct KanjiSet {
    std::vector<unsigned> unicode;  ///< the characters
    std::vector<int> codes;         ///< their Shift_JIS codes
};
const KanjiSet& Kanji();
/// 4,000 characters drawn from the first 7,000 of Kanji().
const std::wstring& JapaneseText();

/// How the big font's hashed index is laid out.
enum class IndexLayout {
    kSparse,   ///< twice as many slots as shapes: short probe chains
    kCrowded,  ///< two per cent spare slots: long clustered chains
};
/// A big font named as a Japanese one with the given number of shapes
/// (realistic programs of about 50 primitives); the first 7,000 are Kanji().
const std::string& BigFontPath(int shapes, IndexLayout layout);

/// A bundled font of the source tree (fonts/), by file name.
std::string BundledFontPath(const char* file);
/// 4,000 distinct characters of Kanji() in a shuffled order, each drawn once.
const std::wstring& DistinctKanjiText();

/// A Unicode font with the given number of glyphs of realistic size.
const std::string& LargeUnifontPath(int glyphs);

}  // namespace shxratios

#endif
