#include "convert/hershey_convert.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

#include "convert/composed_glyphs.h"
#include "convert/hershey_maps.h"
#include "output/number_format.h"
#include "convert/move_commands.h"

namespace Vorn {
namespace SHX {
namespace Tool {

const char* const kHersheyNameMark = ", from the Hershey fonts";
const char* const kHersheyAcknowledgement =
    "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S. National Bureau "
    "of Standards.\n"
    "The format of the Font data in this distribution was originally created by James Hurt, Cognition, Inc., "
    "900 Technology Park Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).\n";

namespace {

bool IsCapitalLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0x0391 && c <= 0x03A9) || (c >= 0x0410 && c <= 0x042F);
}

int Mode(const std::vector<int>& values, int fallback) {
    if (values.empty()) return fallback;
    std::map<int, int> count;
    for (int v : values) ++count[v];
    int best = fallback, bestCount = 0;
    for (const auto& kv : count) {
        if (kv.second > bestCount) {  // ties go to the smaller value: the map is ordered
            best = kv.first;
            bestCount = kv.second;
        }
    }
    return best;
}

struct Mapped {
    std::uint32_t code;
    const JhfGlyph* glyph;
    int baseline;
    bool capital;
};

// Codes of a shapes font: one byte, plus the three symbols the library's
// character dispatch draws from codes 256 to 258.
bool ShapesCode(char32_t cp, std::uint32_t& code) {
    if (cp == 0x00B0)
        code = 256;
    else if (cp == 0x00B1)
        code = 257;
    else if (cp == 0x2205)
        code = 258;
    else if (cp < 256)
        code = cp;
    else
        return false;
    return true;
}

// The record that ascii+degree takes for the degree sign must be a small
// ring: closed strokes no taller or wider than half the capitals. The sets
// made for ASCII alone have a filled block (or a wave) there instead.
bool IsSmallRing(const JhfGlyph& g) {
    if (g.strokes.empty()) return false;
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const auto& stroke : g.strokes) {
        if (stroke.size() < 3 || stroke.front() != stroke.back()) return false;
        for (const auto& pt : stroke) {
            minX = std::min(minX, pt.first);
            maxX = std::max(maxX, pt.first);
            minY = std::min(minY, pt.second);
            maxY = std::max(maxY, pt.second);
        }
    }
    return maxX - minX <= 10 && maxY - minY <= 10;
}

// The baseline of the grid every Hershey set shares (and the composed glyphs use).
constexpr int kHersheyBaseline = 9;

// Adds the composed glyphs for what the sources left out (see ConvertSettings::compose).
void AddComposed(bool unicode, std::map<std::uint32_t, Mapped>& chosen, std::deque<JhfGlyph>& store) {
    for (char32_t cp : kComposedCharacters) {
        std::uint32_t code = cp;
        if (!unicode && (cp == 0x2300 || !ShapesCode(cp, code))) continue;  // 0x2300 draws code 258
        if (chosen.count(code) != 0) continue;
        if (cp == 0x03C2 && chosen.count(0x03C3) == 0) continue;  // only beside a sigma
        if (cp == 0x2300 && chosen.count(0x2205) != 0) {
            // Both diameter characters draw the same sign.
            chosen[code] = Mapped{code, chosen[0x2205].glyph, chosen[0x2205].baseline, false};
            continue;
        }
        store.push_back(ComposedGlyph(cp));
        chosen[code] = Mapped{code, &store.back(), kHersheyBaseline, false};
    }
    // Letters built on a letter of the font: the slashed O of drafting
    // (a diameter, typed as such) in every font, Cyrillic letters with a
    // diaeresis in a Unicode font.
    const struct {
        std::uint32_t base, code;
        bool unicodeOnly;
        JhfGlyph (*compose)(const JhfGlyph&);
    } built[] = {
        {'O', 0x00D8, false, WithStroke},
        {'o', 0x00F8, false, WithStroke},
        {0x0415, 0x0401, true, WithDiaeresis},
        {0x0435, 0x0451, true, WithDiaeresis},
    };
    for (const auto& b : built) {
        if (b.unicodeOnly && !unicode) continue;
        const auto base = chosen.find(b.base);
        if (base == chosen.end() || chosen.count(b.code) != 0) continue;
        store.push_back(b.compose(*base->second.glyph));
        chosen[b.code] = Mapped{b.code, &store.back(), base->second.baseline, false};
    }
}

}  // namespace

Bytes HersheyGlyphProgram(const JhfGlyph& g, int baseline) {
    Commands p;
    AppendOp(p, FontModel::Op::PenUp);  // every shape starts with the pen up
    int x = 0, y = 0;
    for (const auto& stroke : g.strokes) {
        if (stroke.empty()) continue;
        const int sx = stroke[0].first - g.left, sy = baseline - stroke[0].second;
        AppendMove(p, sx - x, sy - y);
        x = sx;
        y = sy;
        AppendOp(p, FontModel::Op::PenDown);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const int px = stroke[i].first - g.left, py = baseline - stroke[i].second;
            AppendMove(p, px - x, py - y);
            x = px;
            y = py;
        }
        AppendOp(p, FontModel::Op::PenUp);
    }
    AppendMove(p, (g.right - g.left) - x, -y);
    AppendOp(p, FontModel::Op::End);
    // Every operand above is within its range, so assembling cannot fail.
    return FontModel::Assemble(p, FontModel::Dialect::General).bytes;
}

bool ConvertHershey(const std::vector<HersheySource>& sources, const ConvertSettings& settings, Bytes& font,
                    ConvertSummary& summary, std::string& error) {
    summary = ConvertSummary();
    std::vector<std::vector<JhfGlyph>> files(sources.size());
    std::map<std::uint32_t, Mapped> chosen;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        if (!IsHersheyMap(sources[s].map)) {
            error = "unknown code map \"" + sources[s].map + "\"; the maps are:";
            for (const HersheyMap& m : HersheyMaps()) error += std::string(" ") + m.name;
            return false;
        }
        if (!ReadJhfFile(sources[s].path, files[s], error)) return false;
        const std::vector<JhfGlyph>& glyphs = files[s];
        if (sources[s].map == "ascii+degree" && glyphs.size() > 95 && !IsSmallRing(glyphs[95])) {
            error = sources[s].path + ":" + std::to_string(glyphs[95].line) +
                    ": record 96 is not a small ring, so the map ascii+degree cannot take it for the degree "
                    "sign; use the map ascii, with --compose or another set's ring for the degree sign";
            return false;
        }
        // The baseline is where most capital letters end; the digits and
        // other glyphs of a set without capitals settle it otherwise.
        std::vector<int> capitalBottoms, bottoms;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            int bottom = -1000;
            for (const auto& st : glyphs[i].strokes) {
                for (const auto& pt : st) bottom = std::max(bottom, pt.second);
            }
            if (bottom == -1000) continue;
            bottoms.push_back(bottom);
            for (char32_t cp : MapHersheyRecord(sources[s].map, i)) {
                if (IsCapitalLetter(cp)) capitalBottoms.push_back(bottom);
            }
        }
        const int baseline = capitalBottoms.empty() ? Mode(bottoms, 9) : Mode(capitalBottoms, 9);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            for (char32_t cp : MapHersheyRecord(sources[s].map, i)) {
                std::uint32_t code = cp;
                if (!settings.unicode && !ShapesCode(cp, code)) {
                    error = sources[s].path + ": the map \"" + sources[s].map + "\" gives U+" +
                            HexCode(cp, 4).substr(2) + ", which needs a Unicode font (--unicode)";
                    return false;
                }
                if (chosen.count(code) != 0) {
                    ++summary.duplicates;
                    continue;
                }
                chosen[code] = Mapped{code, &glyphs[i], baseline, IsCapitalLetter(cp)};
            }
        }
    }
    std::deque<JhfGlyph> composed;  // a deque: chosen keeps pointers into it
    if (settings.compose && !chosen.empty()) AddComposed(settings.unicode, chosen, composed);
    if (chosen.empty()) {
        error = "the sources give no characters under their maps";
        return false;
    }

    // Ascent: the usual height of the capitals; descent: the deepest glyph.
    std::vector<int> capitalHeights;
    int highest = 0, deepest = 0;
    for (const auto& kv : chosen) {
        const Mapped& m = kv.second;
        int top = 1000, bottom = -1000;
        for (const auto& st : m.glyph->strokes) {
            for (const auto& pt : st) {
                top = std::min(top, pt.second);
                bottom = std::max(bottom, pt.second);
            }
        }
        if (top == 1000) continue;
        highest = std::max(highest, m.baseline - top);
        deepest = std::max(deepest, bottom - m.baseline);
        if (m.capital) capitalHeights.push_back(m.baseline - top);
    }
    summary.above = std::min(255, capitalHeights.empty() ? std::max(1, highest) : Mode(capitalHeights, highest));
    summary.below = std::min(255, deepest);

    FontModel::Font out;
    out.kind = settings.unicode ? FontModel::Kind::Unifont : FontModel::Kind::Shapes;
    out.header = FontModel::DefaultHeader(out.kind);
    FontModel::FontInfo info;
    info.name = settings.name + kHersheyNameMark;
    info.above = summary.above;
    info.below = summary.below;
    out.shapes.push_back(FontModel::MakeInfoShape(out.kind, info));
    for (const auto& kv : chosen) {
        // The loader keeps one table entry per code of a shapes font's range
        // and refuses ranges of 8192 codes or more.
        if (!settings.unicode && kv.first >= 8191) {
            error = "code " + std::to_string(kv.first) + " is too high for a shapes font (use a Unicode font)";
            return false;
        }
        if (kv.first > 0xFFFF) {
            error = "code " + std::to_string(kv.first) + " does not fit a Unicode font's 16-bit codes";
            return false;
        }
        FontModel::Shape s;
        s.code = static_cast<std::uint16_t>(kv.first);
        s.program = HersheyGlyphProgram(*kv.second.glyph, kv.second.baseline);
        out.shapes.push_back(s);
    }
    summary.glyphs = chosen.size();
    FontModel::BytesResult written = FontModel::WriteFont(out);
    if (!written.ok()) {
        error = written.error;
        return false;
    }
    font = std::move(written.bytes);
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
