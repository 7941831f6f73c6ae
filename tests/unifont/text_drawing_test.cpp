// Drawing texts with a Unicode font: the plain path, the escape processor,
// counts, overscore and underscore lines, and the space rule.
#include "unifont/unifont_fixture.h"

#include <clocale>
#include <string>
#include "support/platform.h"

namespace unitest {
namespace {

using Lines = std::vector<std::string>;

/// Tagged glyphs for the characters the texts below use; "q" and code 123 have none.
std::vector<Glyph> TaggedFont(bool withQuestionMark, int encoding = 0) {
    std::vector<Glyph> glyphs{Header(encoding)};
    for (wchar_t c : std::wstring(L"ABCcdDxz0123456789%ou\u00B0\u00B1\u2205\u4E00\u00E9")) glyphs.push_back(Tagged(c));
    if (withQuestionMark) glyphs.push_back(Tagged(L'?'));
    return glyphs;
}

class TextTest : public UnifontTest {
protected:
    void SetUp() override {
        UnifontTest::SetUp();
        Load(font_, TaggedFont(true));
        Place(font_);
    }
    SHFont font_;
    shxtest::RecordingSink sink_;
};

struct TextCase {
    const wchar_t* text;
    bool drawEscapes;
    bool raw;
    const wchar_t* drawn;  // glyph tags in order, "|" for a line
    int count;
    Lines lines;
};

TEST_F(TextTest, EscapesAndCounts) {
    const TextCase cases[] = {
        {L"A%%dB", true, false, L"A\u00B0B", 3, {}},
        {L"%%c%%C%%p%%P%%D", true, false, L"\u2205\u2205\u00B1\u00B1\u00B0", 5, {}},
        {L"%%oAB%%o", true, false, L"AB|", 2, {"V -0.15,1.2 -> 1.85,1.2"}},
        {L"%%oAB", true, false, L"AB|", 2, {"V -0.15,1.2 -> 1.85,1.2"}},
        {L"%%uAB", true, false, L"AB|", 2, {"V -0.15,-0.2 -> 1.85,-0.2"}},
        {L"%%OA%%uB%%o%%U", true, false, L"AB||", 2, {"V -0.15,1.2 -> 1.85,1.2", "V 0.85,-0.2 -> 1.85,-0.2"}},
        {L"A%%u", true, false, L"A|", 1, {"V 0.85,-0.2 -> 0.85,-0.2"}},
        {L"%%065", true, false, L"A", 1, {}},
        {L"%%1234", true, false, L"?4", 2, {}},  // code 123 has no glyph: "?"
        {L"A%%9x", true, false, L"A?x", 3, {}},
        {L"%%0", true, false, L"", 1, {}},
        {L"%%%", true, false, L"%", 1, {}},
        {L"%%%%", true, false, L"%%", 2, {}},
        {L"%%%d", true, false, L"%d", 2, {}},
        {L"%x", true, false, L"%x", 2, {}},
        {L"50%", true, false, L"50%", 3, {}},
        {L"50%%", true, false, L"50", 2, {}},
        {L"%%z", true, false, L"z", 1, {}},
        {L"%%q", true, false, L"?", 1, {}},
        {L"%%d", true, true, L"%%d", 3, {}},
        {L"AB%%dC", false, false, L"AB", 4, {}},
        {L"%%oAB", false, false, L"", 2, {}},
        {L"", true, false, L"", 0, {}},
        {L"q", true, false, L"?", 1, {}},
    };
    for (const TextCase& c : cases) {
        font_.SetCursorPos(shpoint3());
        sink_.Clear();
        EXPECT_EQ(font_.DrawUCText(c.text, c.drawEscapes, c.raw, &sink_), c.count) << c.text;
        EXPECT_EQ(Trace(sink_), c.drawn) << c.text;
        EXPECT_EQ(Segments(sink_), c.lines) << c.text;
        EXPECT_FALSE(font_.overscoreOn) << c.text;
        EXPECT_FALSE(font_.underscoreOn) << c.text;
    }
}

// Copying or assigning a font while its lines are open carries them over with
// their starts: the copy's escapes and its end of text close the lines that
// began in the original.
TEST_F(TextTest, CopiesTakeOverOpenLines) {
    font_.SetCursorPos(shpoint3(3, 0, 0));
    font_.underscoreOn = 1;
    font_.underscoreStart = shpoint3(1, 0, 0);
    font_.overscoreOn = 1;
    font_.overscoreStart = shpoint3(2, 0, 0);
    SHFont copied(font_);
    SHFont assigned;
    assigned = font_;
    for (SHFont* f : {&copied, &assigned}) {
        sink_.Clear();
        EXPECT_EQ(f->DrawUCText(L"A%%uB", true, false, &sink_), 2);
        EXPECT_EQ(Segments(sink_), (Lines{"V 0.85,-0.2 -> 3.85,-0.2", "V 1.85,1.2 -> 4.85,1.2"}));
        EXPECT_FALSE(f->underscoreOn);
        EXPECT_FALSE(f->overscoreOn);
    }
}

TEST_F(TextTest, DrawTextLimitsThePlainPart) {
    const struct {
        const wchar_t* text;
        int count;
        const wchar_t* drawn;
        int result;
    } cases[] = {
        {L"ABC", -1, L"ABC", 3}, {L"ABC", 0, L"", 0},     {L"ABC", -2, L"A", 1},
        {L"ABC", -3, L"AB", 2},  {L"ABC", 2, L"AB", 2},   {L"AB", 100, L"AB", 2},
        {L"A%%d", 2, L"A\u00B0", 2},  // the escape part runs to the end
        {L"A%%d", 1, L"A", 1},   {L"%%dB", 1, L"\u00B0B", 2},
    };
    for (const auto& c : cases) {
        font_.SetCursorPos(shpoint3());
        sink_.Clear();
        EXPECT_EQ(font_.DrawText(c.text, true, c.count, false, &sink_), c.result) << c.text << " " << c.count;
        EXPECT_EQ(Trace(sink_), c.drawn) << c.text << " " << c.count;
    }
    EXPECT_EQ(font_.DrawText(nullptr, true, -1, false, &sink_), 0);
    EXPECT_EQ(font_.DrawUCText(nullptr, true, false, &sink_), 0);
}

TEST_F(TextTest, UnitsWithoutAnyGlyph) {
    SHFont font;
    Load(font, TaggedFont(false));
    Place(font);
    // The plain path passes over them uncounted; the escape processor counts them.
    EXPECT_EQ(font.DrawUCText(L"AqB", true, false, &sink_), 2);
    EXPECT_EQ(Trace(sink_), L"AB");
    sink_.Clear();
    EXPECT_EQ(font.DrawUCText(L"%%dqA", true, false, &sink_), 3);
    EXPECT_EQ(Trace(sink_), L"\u00B0A");
    sink_.Clear();
    // Every unit consumed counts against the limit, glyph or not.
    EXPECT_EQ(font.DrawText(L"qAB", true, 2, false, &sink_), 1);
    EXPECT_EQ(Trace(sink_), L"A");
}

TEST_F(TextTest, LongTextsDrawInBatches) {
    const std::wstring text(300, L'A');
    EXPECT_EQ(font_.DrawUCText(text.c_str(), true, false, &sink_), 300);
    EXPECT_EQ(Trace(sink_), text);
    shpoint3 pos;
    font_.GetCursorPos(pos);
    EXPECT_EQ(pos.x, 300.0);  // one unit per glyph; the next call carries on from here
}

TEST_F(TextTest, SingleCharacters) {
    EXPECT_EQ(font_.DrawUCChar(0x41, &sink_), 0);
    EXPECT_EQ(font_.DrawUCChar(0x10041, &sink_), 0);  // low 16 bits
    EXPECT_EQ(font_.DrawUCChar(L'q', &sink_), 0);     // "?" stands in
    EXPECT_EQ(font_.DrawUCChar(0, &sink_), -1);
    EXPECT_EQ(font_.DrawUCChar(0x10000, &sink_), -1);
    EXPECT_EQ(Trace(sink_), L"AA?");

    SHFont bare;
    Load(bare, {Tagged(0x41)});
    EXPECT_EQ(bare.DrawUCChar(0x42, &sink_), -1);
    SHFont collection;
    Load(collection, TaggedFont(true, 2));
    EXPECT_EQ(collection.DrawUCChar(L'q', &sink_), -1);  // no "?" in a shape collection
    EXPECT_EQ(collection.DrawUCText(L"qA", true, false, &sink_), 1);

    int emitted = 5;
    sink_.Clear();
    font_.EmitUCChar(L'B', emitted, true, &sink_);
    font_.EmitUCChar(L'%', emitted, true, &sink_);  // drawn as it stands, no escape
    font_.EmitUCChar(L'C', emitted, false, &sink_);
    EXPECT_EQ(emitted, 8);
    EXPECT_EQ(Trace(sink_), L"B%");
}

TEST_F(TextTest, CodePageCharacters) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    // Not encoding 0: the code is looked up as it stands.
    {
        SHFont font;
        Load(font, TaggedFont(true, 1));
        Place(font);
        EXPECT_EQ(font.DrawChar(0x4E00, &sink_), 0);
        EXPECT_TRUE(font.HasGlyph(0x4E00));
        EXPECT_FALSE(font.HasGlyph(L'q'));  // no "?" substitution here
        EXPECT_FALSE(font.HasGlyph(0));     // the header is not a character
        EXPECT_EQ(Trace(sink_), L"\u4E00");
    }
    sink_.Clear();
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    EXPECT_EQ(font_.DrawChar(L'A', &sink_), 0);
    EXPECT_TRUE(font_.HasGlyph(L'A'));
    if (shxtest::kCLocaleTakesHighBytes) {
        // The runtime's "C" locale reads E9 as U+00E9.
        EXPECT_EQ(font_.DrawChar(0xE9, &sink_), 0);
        EXPECT_TRUE(font_.HasGlyph(0xE9));
        EXPECT_EQ(Trace(sink_), L"A\u00E9");
    } else {
        // The C library's "C" locale is ASCII: no byte 0x80 to 0xFF is a
        // character, so none is drawn or has a glyph.
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            EXPECT_EQ(font_.DrawChar(static_cast<wchar_t>(byte), &sink_), -1) << byte;
            EXPECT_FALSE(font_.HasGlyph(static_cast<unsigned short>(byte))) << byte;
        }
        EXPECT_EQ(Trace(sink_), L"A");
    }
    if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
        sink_.Clear();
        // 0xC3 leads a two-byte character: C3 A9 is U+00E9.
        EXPECT_EQ(font_.DrawChar(0xC3A9, &sink_), 0);
        EXPECT_TRUE(font_.HasGlyph(0xC3A9));
        EXPECT_EQ(font_.DrawChar(0x00E9, &sink_), -1);  // a lone byte E9 is no character
        EXPECT_FALSE(font_.HasGlyph(0x00E9));
        EXPECT_EQ(font_.DrawChar(0x0041, &sink_), 0);
        EXPECT_EQ(Trace(sink_), L"\u00E9A");
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST_F(TextTest, LinesInMeasuringModeWidenTheBox) {
    font_.SetTexExMode(1);
    font_.DrawUCText(L"%%oB%%o", true, false, &sink_);
    EXPECT_TRUE(sink_.calls.empty());
    const Box b = Extents(font_);
    EXPECT_DOUBLE_EQ(b.minX, -132.0);  // the square of the tag arc of "B" (radius 66, centre (-66, 0))
    EXPECT_DOUBLE_EQ(b.maxY, 66.0);

    SHFont plain;
    Load(plain, {Glyph{0x41, "", Program().Up().Vec(1, 0).End()}});
    Place(plain);
    plain.SetTexExMode(1);
    plain.DrawUCText(L"%%oA%%o", true, false, &sink_);
    const Box line = Extents(plain);
    EXPECT_DOUBLE_EQ(line.minX, -0.15);
    EXPECT_DOUBLE_EQ(line.maxX, 0.85);
    EXPECT_DOUBLE_EQ(line.minY, 1.2);
    EXPECT_DOUBLE_EQ(line.maxY, 1.2);

    // ControlCode1 closes only an open line.
    bool on = false;
    plain.ControlCode1(on, shpoint3(), 0, 0, &sink_);
    on = true;
    plain.SetTexExMode(0);
    plain.ControlCode1(on, shpoint3(-5, 0, 0), 0.5, 0.5, &sink_);
    EXPECT_FALSE(on);
    EXPECT_EQ(Segments(sink_), (Lines{"V -4.5,0.5 -> 1.5,0.5"}));
}

// A space drawn as itself by the escape processor while measuring has its
// pen-up advance measured; one drawn by the plain path, or produced by a
// code escape, does not.
TEST_F(TextTest, SpaceRule) {
    SHFont font;
    Load(font, {Glyph{0x41, "", Program().Push().Down().Vec(1, 4).Pop().Up().Vec(1, 0).End()},
                Glyph{0x20, "", Program().Up().Vec(1, 0).End()}, Glyph{0x25, "", Program().End()}});
    const struct {
        const wchar_t* text;
        int mode;
        bool vertical;
        double maxX;
    } cases[] = {
        {L"A ", 1, false, 0.0},     {L"%A ", 1, false, 2.0}, {L"%A%%32", 1, false, 0.0},
        {L"%A ", 1, true, 0.0},     {L"%%%A ", 1, false, 2.0}, {L"%A ", 2, false, 2.0},
        {L"A ", 2, false, 2.0},
    };
    Place(font);
    for (const auto& c : cases) {
        font.InitTextExt();  // pen and last move at the origin, box empty
        font.SetTexExMode(c.mode);
        font.SetVertical(c.vertical);
        font.DrawUCText(c.text, true, false, &sink_);
        EXPECT_EQ(Extents(font).maxX, c.maxX) << c.text << " mode " << c.mode;
        EXPECT_EQ(font.GetTexExMode(), c.mode) << c.text;
    }
    EXPECT_TRUE(sink_.calls.empty());
}

}  // namespace
}  // namespace unitest
