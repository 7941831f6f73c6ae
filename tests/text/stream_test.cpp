// Streamed layouts: each line handed over as soon as it is placed, with the
// geometry a whole layout gives; the sink may stop early or lay out itself.
#include "text/text_fixture.h"

namespace shxtest {
namespace {

// The unnamed namespace keeps this apart from the helper of the same name in the layouter tests.
// Equality is exact here too.
void ExpectSameBox(const text::Box& a, const text::Box& b) {
    EXPECT_EQ(a.min_x, b.min_x);
    EXPECT_EQ(a.min_y, b.min_y);
    EXPECT_EQ(a.max_x, b.max_x);
    EXPECT_EQ(a.max_y, b.max_y);
}

TEST(TextStream, LinesComeOneByOneWithTheGeometryOfAWholeLayout) {
    const text::Font font = Bundled("linea");
    // Five lines, the fourth empty: it must still reach the sink as a line, or every later index
    // would be off by one.
    const std::string words = "First %%ulines%%u\nare 45%%d\n\xE6\x97\xA5 and more\n\nlast";
    std::vector<text::Style> styles(4);
    styles[0].halign = text::HAlign::kCenter;
    styles[0].valign = text::VAlign::kMiddle;
    styles[0].rotation = 30;
    styles[1].halign = text::HAlign::kAligned;
    styles[1].second = {40, 10};
    styles[2].halign = text::HAlign::kRight;
    styles[2].valign = text::VAlign::kBottom;
    styles[2].oblique = 15;
    styles[3].halign = text::HAlign::kFit;
    styles[3].second = {-30, 0};
    for (const text::Style& st : styles) {
        SCOPED_TRACE(static_cast<int>(st.halign));
        const text::Result whole = LayoutOrFail(font, words, st);
        // Running positions in the whole layout, captured by reference and advanced by the sink.
        // They start again at 0 for each style.
        std::size_t lineIndex = 0, segment = 0, glyph = 0;
        text::Expected<text::LayoutSummary> summary =
            text::LayoutLines(font, words, st, text::Options(), [&](const text::Result& line) {
                // Only EXPECT works in here: ASSERT expands to a plain return, which does not
                // compile in a lambda returning bool.
                EXPECT_EQ(1u, line.lines.size());
                const text::Line& expected = whole.lines[lineIndex];
                EXPECT_EQ(expected.origin.x, line.lines[0].origin.x);
                EXPECT_EQ(expected.advance, line.lines[0].advance);
                ExpectSameBox(expected.ink, line.lines[0].ink);
                EXPECT_EQ(expected.glyph_count, line.glyphs.size());
                for (const text::Glyph& g : line.glyphs) {
                    // The glyph keeps its line number in the full text, although the result handed
                    // over holds a single line: on the third line it is 2, not 0.
                    EXPECT_EQ(lineIndex, g.line);
                    EXPECT_EQ(whole.glyphs[glyph++].code, g.code);
                }
                // Each call brings only its own line's segments, so they are matched through the
                // running index and not from 0.
                for (const text::Segment& s : line.segments) {
                    EXPECT_EQ(whole.segments[segment].from.x, s.from.x);
                    EXPECT_EQ(whole.segments[segment].to.y, s.to.y);
                    ++segment;
                }
                ++lineIndex;
                return true;
            });
        // The summary may be read only once the call is known to have succeeded.
        ASSERT_TRUE(summary.ok()) << summary.error().message;
        EXPECT_EQ(whole.lines.size(), summary->line_count);
        // The loop in the sink would not notice segments missing at the end; the final count does.
        EXPECT_EQ(whole.segments.size(), segment);
        EXPECT_FALSE(summary->stopped);
        ExpectSameBox(whole.ink, summary->ink);
        ExpectSameBox(whole.advance_box, summary->advance_box);
        EXPECT_EQ(whole.advance, summary->advance);
        EXPECT_EQ(whole.missing, summary->missing);
    }
}

TEST(TextStream, TheSinkMayStopOrLayOutWithTheSameFont) {
    const text::Font font = Bundled("linea");
    int calls = 0;
    text::Expected<text::LayoutSummary> stopped =
        text::LayoutLines(font, "a\nb\nc", text::Style(), text::Options(), [&](const text::Result&) {
            // Laying out again from inside holds nothing up.
            EXPECT_TRUE(text::Layout(font, "inner", text::Style()).ok());
            // The first call gives 1 < 2 and goes on, the second gives 2 < 2 and stops, so "c" is
            // never handed over.
            return ++calls < 2;
        });
    // Stopping early is a success, not an error, and the line at which the sink stopped is
    // included in line_count.
    ASSERT_TRUE(stopped.ok());
    EXPECT_EQ(2, calls);
    EXPECT_EQ(2u, stopped->line_count);
    EXPECT_TRUE(stopped->stopped);

    // An empty LineSink is reported as an error value, even with a good font and text.
    EXPECT_EQ(text::ErrorCode::kInvalidArgument,
              text::LayoutLines(font, "a", text::Style(), text::Options(), text::LineSink()).error().code);
    // The byte FF cannot occur in UTF-8. The sink here would accept every line, so the error comes
    // from the text.
    EXPECT_EQ(text::ErrorCode::kInvalidText,
              text::LayoutLines(font, "\xFF", text::Style(), text::Options(), [](const text::Result&) {
                  return true;
              }).error().code);
}

}  // namespace
}  // namespace shxtest
