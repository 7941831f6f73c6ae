/*
 * Holds, for each supported code page, the big font file names and the byte ranges of its
 * double-byte codes, and answers the converters' questions from that table. BigFontTargets walks
 * the ranges and pairs each code with the character it stands for. BigFontOutputPath settles where
 * the font is written and insists on a listed file name, since the name tells the library the code
 * page.
 */
#include "convert/code_page_sets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <shx/text.h>

#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// 932: JIS X 0208 (its symbols and both kanji levels); 936: GB2312; 949: the
// symbols and the hangul of KS X 1001; 950: the symbols and the frequent
// characters of Big5, and beyond them its less frequent hanzi.
const CodePageSet kSets[] = {
    {932, 1, {"nippa1.shx", "nippa2.shx", "nippa3.shx", "@nippa3.shx"}, {{0x81, 0x9F}, {0xE0, 0xFC}},
     {{0x81, 0x84}, {0x88, 0x9F}, {0xE0, 0xEA}}, {{0x40, 0x7E}, {0x80, 0xFC}}, {}},
    {936, 5, {"hanzs1.shx"}, {{0x81, 0xFE}}, {{0xA1, 0xA9}, {0xB0, 0xF7}}, {{0xA1, 0xFE}}, {}},
    {949, 3, {"korea1.shx", "korea2.shx", "korea3.shx", "korea4.shx"}, {{0x81, 0xFE}},
     {{0xA1, 0xAC}, {0xB0, 0xC8}}, {{0xA1, 0xFE}}, {}},
    {950, 2, {"hanzt1.shx"}, {{0x81, 0xFE}}, {{0xA1, 0xA3}, {0xA4, 0xC6}},
     {{0x40, 0x7E}, {0xA1, 0xFE}}, {{0xC9, 0xF9}}},
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The result points into the constant table, so the caller does not own it; an unlisted code page
// gives null.
const CodePageSet* FindCodePageSet(int codePage) {
    for (const CodePageSet& s : kSets) {
        if (s.codePage == codePage) return &s;
    }
    return nullptr;
}

std::vector<CodeTarget> BigFontTargets(const CodePageSet& set, bool extended) {
    std::vector<CodeTarget> out;
    std::vector<std::pair<int, int>> leads = set.leads;
    // The ranges were copied above, so the shared table is not changed. Code page 950 alone has
    // extended leads; for the others the flag makes no difference.
    if (extended) leads.insert(leads.end(), set.extendedLeads.begin(), set.extendedLeads.end());
    for (const auto& lead : leads) {
        for (int l = lead.first; l <= lead.second; ++l) {
            for (const auto& trail : set.trails) {
                for (int t = trail.first; t <= trail.second; ++t) {
                    // The lead byte is the high half: lead 0xB0 with trail 0xA1 makes 0xB0A1.
                    const unsigned code = static_cast<unsigned>(l << 8 | t);
                    // The character the library's dispatch turns into the code:
                    // a code no character reaches gets no glyph.
                    const char32_t c = Text::BigFontCharacter(set.encodingClass, code);
                    // Drops codes that map to 0 as well as those that map to an ASCII character.
                    if (c > 0x7F) {
                        out.push_back({static_cast<std::uint16_t>(code), c});
                    }
                }
            }
        }
    }
    return out;
}

std::vector<std::string> BigFontFileNames(int codePage) {
    const CodePageSet* set = FindCodePageSet(codePage);
    return set != nullptr ? set->names : std::vector<std::string>();
}

// The code page must be one from the table, because names.front() needs a list that is not empty.
bool BigFontOutputPath(int codePage, const std::string& output, std::string& path, std::string& error) {
    const std::vector<std::string> names = BigFontFileNames(codePage);
    std::error_code ec;
    // No output means the current folder, and a folder gets the set's first name: 932 gives
    // nippa1.shx. With the error code passed, a path that cannot be examined counts as no folder
    // instead of throwing.
    if (output.empty() || std::filesystem::is_directory(Paths::FsPath(output), ec)) {
        path = Paths::Utf8(Paths::FsPath(output.empty() ? "." : output) / names.front());
        return true;
    }
    // The comparison ignores case, so NIPPA2.SHX passes for 932, yet the path handed back keeps
    // the spelling that was typed.
    const std::string file = Lower(Paths::Utf8(Paths::FsPath(output).filename()));
    if (std::find(names.begin(), names.end(), file) == names.end()) {
        error = "a big font for code page " + std::to_string(codePage) + " must be named " + names.front() +
                " (or be written into a folder): the library takes its code page from its file name";
        return false;
    }
    path = output;
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
