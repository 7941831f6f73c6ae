/*
 * Sums up a font's chart glyphs as the characters that reach a sound glyph and a count of the
 * damaged ones. AssessGlyphs sorts those characters, drops duplicates and joins neighbours into
 * ranges, which the other two functions turn into text or JSON.
 */
#include "commands/glyph_health.h"

#include <algorithm>
#include <cstdio>

#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

std::string CodePoint(char32_t c) {
    char s[16];
    std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(c));
    return s;
}

}  // namespace

GlyphHealth AssessGlyphs(const std::vector<ChartGlyph>& glyphs) {
    GlyphHealth h;
    std::vector<char32_t> reached;
    for (const ChartGlyph& g : glyphs) {
        if (g.character == 0) continue;  // no character reaches it
        if (!g.problem.empty()) {
            // Tests the count before raising it, so only the first damaged glyph leaves its code
            // and reason.
            if (h.damaged++ == 0) h.firstDamage = HexCode(g.code, 4) + ": " + g.problem;
            continue;
        }
        reached.push_back(g.character);
    }
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    h.characters = reached.size();
    for (char32_t c : reached) {
        // Relies on the sorted list without duplicates: 32, 33, 35 become the ranges 32 to 33 and
        // 35 to 35.
        if (!h.coverage.empty() && h.coverage.back().second + 1 == c) {
            h.coverage.back().second = c;
        } else {
            h.coverage.push_back({c, c});
        }
    }
    return h;
}

std::vector<std::string> CoverageRanges(const GlyphHealth& h) {
    std::vector<std::string> out;
    for (const auto& r : h.coverage) {
        out.push_back(CodePoint(r.first) + (r.second != r.first ? "-" + CodePoint(r.second) : ""));
    }
    return out;
}

std::string CoverageJson(const GlyphHealth& h) {
    std::string s = "[";
    for (const auto& r : h.coverage) {
        s += (s.size() > 1 ? ", [" : "[") + std::to_string(r.first) + ", " + std::to_string(r.second) + "]";
    }
    return s + "]";
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
