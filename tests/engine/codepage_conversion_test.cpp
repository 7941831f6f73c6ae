// The code pages the dispatch converts to, held to the Windows conversions
// without best fit: the private-use rows, the single-byte extras, the codes a
// character has twice and Johab's letters. The same cases run against the
// generated tables on POSIX and against the system on Windows.
#include <gtest/gtest.h>

#include <cstdint>
#include "engine/codepage_platform.h"
#include "fontfile/font_file.h"
#include "support/engine_fixture.h"

namespace {

namespace shx = Vorn::SHX;

constexpr unsigned kNone = 0x3F;  // the default "?"

struct Conversion {
    unsigned codePage;
    unsigned ch;
    unsigned code;  // one byte below 0x100, else lead * 256 + trail
};

unsigned Convert(unsigned codePage, unsigned ch) {
    unsigned char out[2] = {0xEE, 0xEE};
    const int n = shx::PlatformWideToMultiByte(codePage, static_cast<std::uint16_t>(ch), out);
    if (n == 1) return out[0];
    if (n == 2) return out[0] * 256u + out[1];
    return 0xFFFFFFFFu;
}

TEST(CodePageConversion, FollowsTheWindowsTablesWhereOtherConvertersDiffer) {
    const Conversion cases[] = {
        // Private-use and user-defined rows, first and last.
        {936, 0xE000, 0xAAA1}, {936, 0xE864, 0xFEA0}, {949, 0xE000, 0xC9A1}, {949, 0xE0BB, 0xFEFE},
        {950, 0xE000, 0xFA40}, {950, 0xE310, 0xFEFE}, {950, 0xE311, 0x8E40}, {950, 0xF6B0, 0x8DFE},
        {1361, 0xE000, 0xD831}, {1361, 0xE05D, 0xD8A0}, {1361, 0xE05E, 0xD8A1}, {1361, 0xE0BB, 0xD8FE},
        {949, 0xE0BC, kNone}, {1361, 0xE0BC, kNone},
        // Single bytes beyond the character sets.
        {932, 0x0080, 0x80}, {932, 0xF8F0, 0xA0}, {932, 0xF8F1, 0xFD}, {932, 0xF8F3, 0xFF},
        {936, 0xF8F5, 0xFF}, {949, 0x0080, 0x80}, {949, 0xF8F7, 0xFF}, {950, 0xF8F8, 0xFF},
        {1361, 0x0080, 0x80}, {1361, 0x0083, 0x83}, {1361, 0xF8EC, 0xD4}, {1361, 0xF8F0, 0xDF},
        {1361, 0xF8F1, 0xFA}, {1361, 0xF8F6, 0xFF},
        // Box drawing with two codes in 950: the later one is the character's own.
        {950, 0x2550, 0xF9F9}, {950, 0x255E, 0xF9E9}, {950, 0x2561, 0xF9EB}, {950, 0x256A, 0xF9EA},
        // Johab: syllables and conjoining letters by their letter indices,
        // backslash at 0x5C, no compatibility letters and no won sign.
        {1361, 0xAC00, 0x8861}, {1361, 0xD7A3, 0xD3BD}, {1361, 0x1100, 0x8841}, {1361, 0x1161, 0x8461},
        {1361, 0x11A8, 0x8442}, {1361, 0x11C2, 0x845D}, {1361, 0x1114, 0xDAD5}, {1361, 0x115F, 0xDAD4},
        {1361, 0x005C, 0x5C}, {1361, 0x3131, kNone}, {1361, 0x318E, kNone}, {1361, 0x20A9, kNone},
        {1361, 0x3000, 0xD931}, {1361, 0x4E00, 0xF179}, {949, 0x4E00, 0xECE9},
        // Where every converter agrees: IBM and NEC extensions, the euro sign.
        {932, 0x2170, 0xFA40}, {932, 0x2460, 0x8740}, {950, 0xF6B1, 0xC6A1}, {950, 0xF848, 0xC8FE}, {936, 0x20AC, 0x80},
        // No best fit: a character the code page lacks is "?", a lone surrogate too.
        {932, 0x00A5, kNone}, {936, 0xFFFD, kNone}, {932, 0xFFFD, kNone}, {950, 0xDC00, kNone},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(c.code, Convert(c.codePage, c.ch)) << c.codePage << " U+" << std::hex << c.ch;
    }
}

TEST(CodePageConversion, AsciiIsItselfAndNulIsOneByte) {
    for (unsigned cp : {874u, 932u, 936u, 949u, 950u, 1250u, 1252u, 1258u, 1361u}) {
        for (unsigned ch = 0; ch < 0x80; ++ch) EXPECT_EQ(ch, Convert(cp, ch)) << cp << " " << ch;
    }
}

class CodePageDispatch : public shxtest::EngineFixture {};

// The box-drawing character reaches the big font under its own code, not the
// twin that other converters give.
TEST_F(CodePageDispatch, BigFontGetsTheCodeTheWindowsTableGives) {
    const std::vector<shxtest::Glyph> normal = {{'?', "", shxtest::Program().Vec(2, 0).End()}};
    const std::vector<shxtest::Glyph> big = {
        {0xF9F9, "", shxtest::Program().Vec(1, 4).End()},
        {0xA2A4, "", shxtest::Program().Vec(3, 4).End()},
        {0xFEFE, "", shxtest::Program().Vec(5, 4).End()},
    };
    ASSERT_TRUE(Load(normal, "hanzt1.shx", big));
    EXPECT_EQ("V 0,0 -> 0,1\n", Lines(static_cast<wchar_t>(0x2550)));
    EXPECT_EQ("V 0,0 -> 0,5\n", Lines(static_cast<wchar_t>(0xE310)));  // the last user-defined code
}

}  // namespace
