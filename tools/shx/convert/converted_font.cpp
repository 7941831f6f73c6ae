/*
 * Checks a conversion's settings, starts the empty font and turns the filled one into bytes,
 * keeping the rules that differ between Unicode fonts and big fonts. The set CheckConversion finds
 * goes on to NewConvertedFont, where null or not decides the font's kind; that kind then selects
 * the limit WriteConvertedFont applies. ConversionTarget stands apart and works on the command
 * line's text alone.
 */
#include "convert/converted_font.h"

#include "convert/character_range.h"
#include "convert/code_page_sets.h"

namespace Vorn {
namespace SHX {
namespace Tool {

bool CheckConversion(int codePage, int emUnits, double tolerance, const CodePageSet*& set, std::string& error) {
    set = nullptr;
    // A null set means a Unicode font for page 0 but a failure for page 1252, say, so only the
    // return value tells the two apart.
    if (codePage != 0 && (set = FindCodePageSet(codePage)) == nullptr) {
        error = "no big font for code page " + std::to_string(codePage) + " (use 932, 936, 949 or 950)";
        return false;
    }
    // The negated test also turns away a NaN tolerance, for which both comparisons are false.
    if (emUnits < 1 || emUnits > 255 || !(tolerance > 0 && tolerance < 1)) {
        error = "the em takes 1 to 255 units and the tolerance lies between 0 and 1";
        return false;
    }
    return true;
}

FontModel::Font NewConvertedFont(const CodePageSet* set) {
    FontModel::Font out;
    out.kind = set != nullptr ? FontModel::Kind::BigFont : FontModel::Kind::Unifont;
    out.header = FontModel::DefaultHeader(out.kind);
    if (set != nullptr) out.escapeRanges = set->escapes;
    return out;
}

std::size_t MaxDefinitionSize(FontModel::Kind kind) { return kind == FontModel::Kind::Unifont ? 65535 : 32767; }

bool WriteConvertedFont(const FontModel::Font& font, FontModel::Bytes& bytes, std::string& error) {
    if (font.kind == FontModel::Kind::Unifont && font.shapes.size() > 65535) {
        error = "more glyphs than a Unicode font holds (65535); choose fewer with --range";
        return false;
    }
    FontModel::BytesResult written = FontModel::WriteFont(font);
    if (!written.ok()) {
        error = written.error;
        return false;
    }
    // The size is known only once the font is written; bytes stays untouched on each failure.
    if (font.kind == FontModel::Kind::BigFont && written.bytes.size() > FontModel::kStoreLimit) {
        error = "the big font would take " + std::to_string(written.bytes.size()) +
                " bytes, more than the library's store of " + std::to_string(FontModel::kStoreLimit) +
                "; choose a larger --tolerance";
        return false;
    }
    bytes = std::move(written.bytes);
    return true;
}

bool ConversionTarget(int bigFont, const std::string& output, const std::vector<std::string>& rangeArguments,
                      const std::string& unicodeDefault, std::vector<std::pair<char32_t, char32_t>>& ranges,
                      std::string& path, std::string& error) {
    for (const std::string& r : rangeArguments) {
        std::pair<char32_t, char32_t> range;
        if (!ParseCharacterRange(r, range)) {
            error = "--range takes U+XXXX or U+XXXX-U+YYYY, not \"" + r + "\"";
            return false;
        }
        // Ranges are appended to what the caller passed, and those before a malformed argument
        // stay there on failure.
        ranges.push_back(range);
    }
    if (bigFont == 0) {
        path = !output.empty() ? output : unicodeDefault;
        if (path.empty()) error = "a Unicode font needs --output";
        return !path.empty();
    }
    // Tested after parsing, so a malformed range is reported as such even for a big font.
    if (!rangeArguments.empty()) {
        error = "--range is for Unicode fonts; a big font takes its code page's character set";
        return false;
    }
    if (BigFontFileNames(bigFont).empty()) {
        error = "--bigfont takes the code page 932, 936, 949 or 950, not " + std::to_string(bigFont);
        return false;
    }
    return BigFontOutputPath(bigFont, output, path, error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
