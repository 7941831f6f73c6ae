// The character that stands for a big-font code is the one the dispatch turns
// into that code: held against the dispatch's conversion for every code of
// every class, and at the codes where other converters give another answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <shx/text.h>
#include "engine/code_pages.h"
#include "fontfile/font_file.h"

namespace {

namespace shx = Vorn::SHX;
using shx::Text::BigFontCharacter;

// The dispatch's code for ch in a class, with the core's class put back.
int DispatchCode(int encodingClass, unsigned ch) {
    const int saved = shx::gBigFontEncoding;
    shx::gBigFontEncoding = encodingClass;
    const int code = shx::BigFontCode(ch);
    shx::gBigFontEncoding = saved;
    return code;
}

TEST(BigFontCharacter, IsTheInverseOfTheDispatchInEveryClass) {
    for (int cls = 1; cls <= 5; ++cls) {
        int mismatches = 0;
        for (std::uint32_t code = 0x80; code <= 0xFFFF && mismatches < 5; ++code) {
            const char32_t ch = BigFontCharacter(cls, code);
            if (ch == 0) continue;
            const int back = DispatchCode(cls, ch);
            if (back != static_cast<int>(code)) {
                ++mismatches;
                ADD_FAILURE() << "class " << cls << " code " << std::hex << code << " U+" << ch << " -> " << back;
            }
        }
        // Every code the dispatch reaches has a character.
        for (unsigned ch = 0x80; ch <= 0xFFFF && mismatches < 5; ++ch) {
            if ((ch >= 0xD800 && ch <= 0xDFFF) || (ch >= 0xE800 && ch <= 0xE8FF) || ch == 0x2300) continue;
            const int code = DispatchCode(cls, ch);
            if (code >= 0x80 && BigFontCharacter(cls, static_cast<std::uint32_t>(code)) == 0) {
                ++mismatches;
                ADD_FAILURE() << "class " << cls << " U+" << std::hex << ch << " reaches " << code
                              << " which has no character";
            }
        }
    }
}

TEST(BigFontCharacter, AnswersLikeWindowsWhereOtherConvertersDiffer) {
    struct Case {
        int cls;
        std::uint32_t code;
        char32_t ch;  // 0: no character reaches the code
    };
    const Case cases[] = {
        // User-defined rows: private-use characters.
        {5, 0xAAA1, 0xE000}, {3, 0xC9A1, 0xE000}, {3, 0xFEFE, 0xE0BB}, {2, 0xFA40, 0xE000}, {2, 0x8DFE, 0xF6B0},
        // U+E864 converts to FEA0, but the dispatch sends U+E800..U+E8FF elsewhere.
        {5, 0xFEA0, 0},
        // Single bytes beyond the character sets.
        {1, 0x80, 0x0080}, {1, 0xA0, 0xF8F0}, {1, 0xFF, 0xF8F3}, {5, 0xFF, 0xF8F5}, {2, 0xFF, 0xF8F8},
        // Box drawing in 950: the character's own codes, and the twins no character reaches.
        {2, 0xF9F9, 0x2550}, {2, 0xF9E9, 0x255E}, {2, 0xF9EB, 0x2561}, {2, 0xF9EA, 0x256A},
        {2, 0xA2A4, 0}, {2, 0xA2A5, 0}, {2, 0xA2A7, 0}, {2, 0xA2A6, 0},
        // Johab fonts: the dispatch converts through the Korean locale's code
        // page and splits the bytes by Johab's lead bytes, so a Johab code
        // stands for the character of the same Korean code, not of Johab's.
        {4, 0xB0A1, 0xAC00}, {4, 0xC9A1, 0xE000}, {4, 0x8861, 0xB28F}, {4, 0x5C, 0x5C},
        // Where every converter agrees.
        {1, 0x82A0, 0x3042}, {5, 0xB0A1, 0x554A}, {3, 0xB0A1, 0xAC00}, {2, 0xA440, 0x4E00},
        // Codes of no character, classes of no code page, codes beyond 16 bits.
        {1, 0x8240, 0}, {3, 0xC9A0, 0}, {0, 0x82A0, 0}, {6, 0x82A0, 0}, {-1, 0x41, 0}, {1, 0x10000, 0},
        {1, 0x41, 0x41},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ch, BigFontCharacter(c.cls, c.code)) << "class " << c.cls << " code " << std::hex << c.code;
    }
}

}  // namespace
