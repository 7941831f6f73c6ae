// Character dispatch: special characters, the big font through its code page,
// private use and the question-mark fallbacks, in the order they are tried.
#include <gtest/gtest.h>
#include <map>
#include "engine/code_pages.h"
#include "engine/codepage_platform.h"
#include "fontfile/font_file.h"
#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
namespace shx = Vorn::SHX;

// Every shape draws one vector whose length and direction name it: the normal
// font's along x, the big font's upwards.
std::vector<Glyph> NormalGlyphs(bool withQuestionMark = true) {
    // Codes 256, 257 and 258 are where the special characters end up: U+00B0 draws 256, U+00B1
    // draws 257, and U+2205 and U+2300 both draw 258.
    std::vector<Glyph> g = {
        {' ', "", Program().Vec(6, 0).End()}, {'A', "", Program().Vec(1, 0).End()},
        {256, "", Program().Vec(3, 0).End()}, {257, "", Program().Vec(4, 0).End()},
        {258, "", Program().Vec(5, 0).End()},
    };
    // Leaving the question mark out lets a test see what happens when the normal font has no
    // replacement to offer.
    if (withQuestionMark) g.push_back({'?', "", Program().Vec(2, 0).End()});
    return g;
}

// The keys are codes in the big font's code page, not Unicode: a pair is lead * 256 + trail, so
// 0x93 0xFA is 0x93FA. 'A' and '?' are absent, so both must come from the normal font. The 0x005C
// glyph is a trap: if U+00A5 were converted by best fit, "big 5C" would be drawn instead of "?".
std::vector<Glyph> BigGlyphs() {
    return {
        {0x93FA, "", Program().Vec(1, 4).End()},  // U+65E5 in code page 932
        {0x00B1, "", Program().Vec(2, 4).End()},  // U+FF71, one byte of the upper half in 932
        {0x005C, "", Program().Vec(3, 4).End()},  // what a best fit would make of U+00A5 in 932
        {0xD6D0, "", Program().Vec(4, 4).End()},  // U+4E2D in code page 936
        {'B', "", Program().Vec(5, 4).End()},
    };
}

// Turns the sink's trace into the name of the glyph that drew it. The key must match the whole
// trace, so two glyphs drawn one after the other do not pass for either of them.
std::string Name(const std::string& lines) {
    static const std::map<std::string, std::string> names = {
        {"", "nothing"},
        {"V 0,0 -> 6,0\n", "space"},
        {"V 0,0 -> 1,0\n", "A"},
        {"V 0,0 -> 2,0\n", "?"},
        {"V 0,0 -> 3,0\n", "256"},
        {"V 0,0 -> 4,0\n", "257"},
        {"V 0,0 -> 5,0\n", "258"},
        {"V 0,0 -> 0,1\n", "big 93FA"},
        {"V 0,0 -> 0,2\n", "big B1"},
        {"V 0,0 -> 0,3\n", "big 5C"},
        {"V 0,0 -> 0,4\n", "big D6D0"},
        {"V 0,0 -> 0,5\n", "big B"},
    };
    auto it = names.find(lines);
    // An unknown trace is returned as it is, so a failed comparison shows the vectors that were
    // really drawn.
    return it != names.end() ? it->second : lines;
}

struct DispatchCase {
    const char* bigFont;  // file name of the big font, "" for none
    unsigned ch;
    // A name from the table in Name, not a trace.
    const char* drawn;
};

// GoogleTest finds this by argument type and uses it to describe the parameter; otherwise it would
// print the struct's raw bytes, pointers included.
void PrintTo(const DispatchCase& c, std::ostream* os) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "U+%04X with %s", c.ch, *c.bigFont ? c.bigFont : "no big font");
    *os << buf;
}

class Dispatch : public EngineFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, DrawsTheExpectedShape) {
    const DispatchCase& c = GetParam();
    // The big glyphs are passed in each case, even when the name is empty. They must then stay out
    // of reach, which is why U+65E5 expects "?" in the cases without a big font.
    ASSERT_TRUE(Load(NormalGlyphs(), c.bigFont, BigGlyphs()));
    EXPECT_EQ(c.drawn, Name(Lines(static_cast<wchar_t>(c.ch))));
}

// Without a big font, a character that is not special is looked up under its own value, so U+0100
// to U+0102 hit shapes 256 to 258 directly, the same shapes that the degree, plus-minus and
// diameter signs are redirected to.
const DispatchCase kShapesOnly[] = {
    {"", ' ', "space"},     {"", 0x2300, "258"},   {"", 0x2205, "258"},  {"", 0x00B0, "256"},
    {"", 0x00B1, "257"},    {"", 0x0100, "256"},   {"", 0x0101, "257"},  {"", 0x0102, "258"},
    {"", 'A', "A"},         {"", 'C', "?"},        {"", 0xE800, "?"},    {"", 0x65E5, "?"},
};
INSTANTIATE_TEST_SUITE_P(ShapesOnly, Dispatch, ::testing::ValuesIn(kShapesOnly));

// U+FF71 converts to the single byte 0xB1, which is no lead byte in 932, so the code is 0x00B1.
// Read as a signed char it would be negative and miss the glyph. U+00B0 still gives 256 because
// the special characters are tried before the big font.
const DispatchCase kJapanese[] = {
    {"nippa1.shx", ' ', "space"},
    {"nippa1.shx", 'A', "A"},            // not in the big font: the normal font's
    {"nippa1.shx", 'B', "big B"},        // ASCII goes to the big font first
    {"nippa1.shx", 0x65E5, "big 93FA"},  // converted with code page 932
    {"nippa1.shx", 0xFF71, "big B1"},    // one unsigned byte of the upper half
    {"nippa1.shx", 0xAC00, "?"},         // not in code page 932
    {"nippa1.shx", 0x00A5, "?"},         // no best-fit substitute
    {"nippa1.shx", 0x4E2D, "?"},         // in 932, but not in this big font
    {"nippa1.shx", 'C', "?"},
    {"nippa1.shx", 0x00B0, "256"},
    {"nippa1.shx", 0x2300, "258"},
    {"nippa1.shx", 0x0100, "?"},  // not redirected, and with a big font a "?"
    {"nippa1.shx", 0x0102, "?"},
};
INSTANTIATE_TEST_SUITE_P(Japanese, Dispatch, ::testing::ValuesIn(kJapanese));

// The glyphs are the same as in the Japanese cases and just the file name differs, so the name
// alone decides the code page. U+65E5, found there as 0x93FA, is therefore missing here.
const DispatchCase kSimplifiedChinese[] = {
    {"hanzs1.shx", 0x4E2D, "big D6D0"},  // converted with code page 936
    {"hanzs1.shx", 0x65E5, "?"},         // 0xC8D5 in 936: not in this big font
    {"hanzs1.shx", 'B', "big B"},
    {"hanzs1.shx", 'A', "A"},
};
INSTANTIATE_TEST_SUITE_P(SimplifiedChinese, Dispatch, ::testing::ValuesIn(kSimplifiedChinese));

// A big font whose name gives no encoding class converts nothing.
const DispatchCase kNoClass[] = {
    {"other.shx", 0x65E5, "?"}, {"other.shx", 'B', "?"}, {"other.shx", 'A', "A"}, {"other.shx", 0x00B1, "257"},
};
INSTANTIATE_TEST_SUITE_P(NoEncodingClass, Dispatch, ::testing::ValuesIn(kNoClass));

class DispatchRules : public EngineFixture {};

TEST_F(DispatchRules, BigFontNameSetsTheEncodingClass) {
    ASSERT_TRUE(Load(NormalGlyphs(), "nippa1.shx", BigGlyphs()));
    // Class 1 is the one that leads to locale 1041 and code page 932 in the table of
    // EncodingClassesGiveTheirLocalesAndCodePages.
    EXPECT_EQ(1, shx::gBigFontEncoding);
}

TEST_F(DispatchRules, MissingCharacterWithoutQuestionMarkDrawsNothing) {
    ASSERT_TRUE(Load(NormalGlyphs(false)));
    EXPECT_EQ(-1, Draw(L'C'));
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(DispatchRules, QuestionMarkComesFromTheBigFontWhenTheNormalFontHasNone) {
    std::vector<Glyph> big = BigGlyphs();
    big.push_back({'?', "", Program().Vec(7, 4).End()});
    ASSERT_TRUE(Load(NormalGlyphs(false), "nippa1.shx", big));
    // Compared as a raw trace, since Name has no entry for length 7. The upward direction proves
    // that the glyph came from the big font.
    EXPECT_EQ("V 0,0 -> 0,7\n", Lines(L'C'));
}

// The replacement is exactly "?": its neighbours ">" and "@" stand beside it
// and must not be drawn instead, nor along with it.
TEST_F(DispatchRules, MissingCharacterDrawsTheQuestionMarkAlone) {
    // Lengths 7 and 8 along x have no entry in Name, so a neighbour drawn by mistake shows up as a
    // raw trace and fails the comparison.
    std::vector<Glyph> normal = NormalGlyphs();
    normal.push_back({'>', "", Program().Vec(7, 0).End()});
    normal.push_back({'@', "", Program().Vec(8, 0).End()});
    const struct {
        const char* bigFont;
        wchar_t ch;
        const char* drawn;
    } cases[] = {
        {"", L'C', "?"},                 // the lookup's replacement
        {"", 0x0101, "257"},             // not missing without a big font
        {"nippa1.shx", L'C', "?"},       // the dispatch's replacement
        {"nippa1.shx", 0x0101, "?"},
        {"other.shx", 0x0101, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bigFont) + " " + std::to_string(static_cast<unsigned>(c.ch)));
        // The fixture is loaded anew for each case, so the handlers of the previous case go first,
        // and the list is emptied to keep no pointer to a deleted one.
        for (Vorn::SHX::SHDrawHandler* h : handlers) h->Delete();
        handlers.clear();
        ASSERT_TRUE(Load(normal, c.bigFont, BigGlyphs()));
        EXPECT_EQ(c.drawn, Name(Lines(c.ch)));
    }
}

TEST_F(DispatchRules, PrivateUseWithABigFontReachesShapeZero) {
    ASSERT_TRUE(Load(NormalGlyphs(), "nippa1.shx", BigGlyphs()));
    ::testing::internal::CaptureStdout();
    // U+E8FF is the last of the 256 private-use entries. Its target is 0, as
    // PrivateUseTableHoldsZeroTargets checks, so the dispatch asks for shape 0, which reports the
    // message below and draws no question mark in its place.
    EXPECT_EQ(-1, Draw(static_cast<wchar_t>(0xE8FF)));
    EXPECT_EQ("\ncannot draw shape number 0\n ", ::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(DispatchRules, RepeatedConversionsAskThePlatformOnce) {
    ASSERT_TRUE(Load(NormalGlyphs(), "nippa1.shx", BigGlyphs()));
    // The cache is a global that other tests use too, so it is copied here and put back at the
    // end. The checks in between are EXPECTs, which do not leave the function and so cannot skip
    // the restore.
    const shx::LocaleCharsetCache saved = shx::gLocaleCharsetCache;
    shx::gLocaleCharsetCache.count = 0;
    Draw(static_cast<wchar_t>(0x65E5));
    Draw(static_cast<wchar_t>(0x65E5));
    Draw(static_cast<wchar_t>(0xAC00));
    // Three draws of two different characters leave one entry, because the cache is keyed by
    // locale and not by character.
    EXPECT_EQ(1, shx::gLocaleCharsetCache.count);
    EXPECT_EQ(1041u, shx::gLocaleCharsetCache.pairs[0].locale);
    EXPECT_EQ(128u, shx::gLocaleCharsetCache.pairs[0].charset);
    shx::gLocaleCharsetCache = saved;
}

// Class 4 is the row to watch: its locale 1042 leads to code page 949 for the conversion, while
// its own charset leads to 1361 for the lead bytes. The two paths must not be merged.
TEST(CodePages, EncodingClassesGiveTheirLocalesAndCodePages) {
    const int savedClass = shx::gBigFontEncoding;
    const shx::LocaleCharsetCache savedCache = shx::gLocaleCharsetCache;
    const struct {
        int encodingClass, locale, conversionCodePage, leadCodePage;
    } rows[] = {
        {0, 1033, 1252, 1252}, {1, 1041, 932, 932}, {2, 1028, 950, 950},
        {3, 1042, 949, 949},   {4, 1042, 949, 1361}, {5, 2052, 936, 936},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.encodingClass);
        // EncodingLocale takes no argument and reads this global, so it has to be set before the
        // checks.
        shx::gBigFontEncoding = r.encodingClass;
        EXPECT_EQ(r.locale, shx::EncodingLocale());
        EXPECT_EQ(r.conversionCodePage, shx::CharsetToCodePage(shx::LocaleToCharset(shx::EncodingLocale())));
        EXPECT_EQ(r.leadCodePage, shx::CharsetToCodePage(shx::EncodingClassCharset(r.encodingClass)));
    }
    shx::gBigFontEncoding = savedClass;
    shx::gLocaleCharsetCache = savedCache;
}

TEST(CodePages, UnlistedCharsetsAndLocalesFallBack) {
    // Charsets without a code page of their own give 1252, a negative one included.
    const int codePages[][2] = {{0, 1252}, {130, 1361}, {222, 874}, {238, 1250}, {239, 1252}, {255, 1252}, {-1, 1252}};
    for (const auto& r : codePages) {
        EXPECT_EQ(r[1], shx::CharsetToCodePage(r[0])) << r[0];
    }
    // The listed charsets go beyond 255: 264 still has its own locale, while 265 falls back to
    // 1033.
    const int locales[][2] = {{130, 1042}, {238, 1029}, {239, 1033}, {255, 1033}, {256, 1093},
                              {264, 1096}, {265, 1033}, {-1, 1033}, {1, 1033}};
    for (const auto& r : locales) {
        EXPECT_EQ(r[1], shx::CharsetToLocale(r[0])) << r[0];
    }
}

TEST(CodePages, LocaleCacheKeepsFirstAnswersAndStopsWhenFull) {
    const shx::LocaleCharsetCache saved = shx::gLocaleCharsetCache;
    shx::gLocaleCharsetCache.count = 0;
    // The result 0 is ambiguous: it stands for an unknown locale here and is the real charset of
    // 1033 below. The count tells them apart, since the unknown locale adds no entry.
    EXPECT_EQ(0, shx::LocaleToCharset(4242));  // unknown to the platform: not cached
    EXPECT_EQ(0, shx::gLocaleCharsetCache.count);
    EXPECT_EQ(0, shx::LocaleToCharset(1033));
    EXPECT_EQ(134, shx::LocaleToCharset(2052));
    EXPECT_EQ(2, shx::gLocaleCharsetCache.count);
    // A remembered answer wins over the platform.
    shx::gLocaleCharsetCache.pairs[1].charset = 77;
    // Entries are appended in the order asked, so 2052 sits at index 1 behind 1033. The altered 77
    // can only come from the cache.
    EXPECT_EQ(77, shx::LocaleToCharset(2052));
    // Pretends that the cache is full: a lookup must still answer, but the count must not grow
    // past the limit.
    shx::gLocaleCharsetCache.count = shx::kLocaleCharsetCacheSize;
    EXPECT_EQ(128, shx::LocaleToCharset(1041));
    EXPECT_EQ(shx::kLocaleCharsetCacheSize, shx::gLocaleCharsetCache.count);
    shx::gLocaleCharsetCache = saved;
}

TEST(CodePages, ConversionGivesBytesOrTheDefaultQuestionMark) {
    const struct {
        unsigned codePage;
        unsigned ch;
        int count;
        unsigned b0, b1;
    } rows[] = {
        {932, 0x65E5, 2, 0x93, 0xFA}, {932, 0xFF71, 1, 0xB1, 0}, {932, 0xAC00, 1, '?', 0},
        {932, 0x00A5, 1, '?', 0},     {932, 0xD800, 1, '?', 0},  {936, 0x4E2D, 2, 0xD6, 0xD0},
        {949, 0xAC00, 2, 0xB0, 0xA1}, {950, 0x4E2D, 2, 0xA4, 0xA4}, {1361, 0xAC00, 2, 0x88, 0x61},
        {1252, 0x00E9, 1, 0xE9, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.codePage << " U+" << std::hex << r.ch);
        // No row expects 0xEE, so a byte that the conversion leaves unwritten is noticed.
        unsigned char out[2] = {0xEE, 0xEE};
        ASSERT_EQ(r.count, shx::PlatformWideToMultiByte(r.codePage, static_cast<std::uint16_t>(r.ch), out));
        EXPECT_EQ(r.b0, out[0]);
        // For a one-byte result the second byte is not compared; the 0 in those rows is a filler.
        if (r.count == 2) {
            EXPECT_EQ(r.b1, out[1]);
        }
    }
    unsigned char out[2];
    // Either zero or a negative count passes as failure, so callers have to test for less than 1.
    EXPECT_LT(shx::PlatformWideToMultiByte(12345, 0x65E5, out), 1);  // no such code page
}

TEST(CodePages, LeadBytesFollowEachCodePage) {
    // The values sit on both sides of each range's ends, such as 0x9F and 0xA0 in 932. Code page
    // 1361 has three separate ranges, and 1252 has no lead bytes, so its first list is empty.
    const struct {
        unsigned codePage;
        std::vector<int> lead, notLead;
    } rows[] = {
        {932, {0x81, 0x9F, 0xE0, 0xFC}, {0x80, 0xA0, 0xB1, 0xDF, 0xFD, 0x41}},
        {936, {0x81, 0xFE}, {0x80, 0xFF}},
        {949, {0x81, 0xFE}, {0x80, 0xFF}},
        {950, {0x81, 0xFE}, {0x80, 0xFF}},
        {1361, {0x84, 0xD3, 0xD8, 0xDE, 0xE0, 0xF9}, {0x83, 0xD4, 0xD7, 0xDF, 0xFA}},
        {1252, {}, {0x81, 0xE0}},
    };
    for (const auto& r : rows) {
        for (int b : r.lead) {
            EXPECT_TRUE(shx::PlatformIsLeadByte(r.codePage, static_cast<unsigned char>(b))) << r.codePage << " " << b;
        }
        for (int b : r.notLead) {
            EXPECT_FALSE(shx::PlatformIsLeadByte(r.codePage, static_cast<unsigned char>(b))) << r.codePage << " " << b;
        }
    }
}

TEST(CodePages, PrivateUseTableHoldsZeroTargets) {
    // The entries cover U+E800 to U+E8FF in order, so a character's index is its distance from
    // 0xE800.
    for (unsigned i = 0; i < 256; ++i) {
        EXPECT_EQ(0, shx::gPrivateUseMap.entry[i].target);
        EXPECT_EQ(0xE800 + i, shx::gPrivateUseMap.entry[i].source);
    }
}

}  // namespace
