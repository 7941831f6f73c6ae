// Turns Hershey JHF glyphs into SHX shape programs and whole fonts.
#ifndef SHX_TOOL_HERSHEY_CONVERT_H
#define SHX_TOOL_HERSHEY_CONVERT_H

#include <string>
#include <vector>

#include <shx/font_model.h>

#include "convert/jhf_reader.h"

namespace Vorn {
namespace SHX {
namespace Tool {

using Bytes = FontModel::Bytes;

/// Every converted font's font-information name ends with this; `shx info`
/// recognises the fonts made from Hershey data by it and prints the
/// acknowledgement that the Hershey licence asks to be distributed with them.
extern const char* const kHersheyNameMark;
/// The acknowledgement, one sentence per line.
extern const char* const kHersheyAcknowledgement;

struct HersheySource {
    std::string path;
    std::string map = "ascii";  ///< a name from HersheyMaps()
};

struct ConvertSettings {
    bool unicode = false;  ///< a Unicode font; otherwise a shapes font
    std::string name;      ///< the font's name, before kHersheyNameMark
    /// Add glyphs composed from strokes for what no source gives: the degree,
    /// plus-minus and diameter signs, and in a Unicode font the final sigma
    /// beside a sigma and Ё and ё beside Е and е.
    bool compose = false;
};

struct ConvertSummary {
    std::size_t glyphs = 0;      ///< characters written (the font information not counted)
    std::size_t duplicates = 0;  ///< records whose code an earlier source already gave
    int above = 0;
    int below = 0;
};

/// The program of one glyph: the pen starts at the left margin on the
/// baseline (JHF y of `baseline`), draws the strokes and ends at the right
/// margin on the baseline, so that the pen-up moves give the advance.
Bytes HersheyGlyphProgram(const JhfGlyph& glyph, int baseline);

/// Reads the sources and writes the font. The first source to give a code wins.
bool ConvertHershey(const std::vector<HersheySource>& sources, const ConvertSettings& settings, Bytes& font,
                    ConvertSummary& summary, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
