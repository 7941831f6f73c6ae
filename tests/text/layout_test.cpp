// Laying out text: the geometry is the engines' own, placed by the style;
// justification, escapes, missing characters, encodings and bad input.
#include <algorithm>
#include <cmath>

#include "support/text_matrix_reset.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

using text::ErrorCode;
using text::HAlign;
using text::VAlign;

constexpr double kPi = 3.141592653589793;
// Style holds its angles in degrees, while std::cos, std::tan and the engine's SetFontMetrics are
// given radians; every conversion in these tests goes through this factor.
constexpr double kDeg = kPi / 180.0;


// The segments the general font object itself sends for the text, placed by
// its own SetFontMetrics with the same style.
std::vector<SinkCall> CoreSegments(const std::string& path, const std::u16string& s, const text::Style& st,
                                   int ascent) {
    // The text matrix is global to the engine, so it is reset before the font is used, to keep out
    // a placement left by an earlier call, and again at the end, so that this one does not reach
    // the next caller.
    ResetTextMatrix();
    Vorn::SHX::SHGeneralFont font;
    font.SetNormalFont(Widen(path).c_str());
    // EXPECT rather than ASSERT, because a fatal assertion expands to a plain return, which does
    // not compile in a function that returns a vector.
    EXPECT_TRUE(font.LoadFont());
    const int flags = (st.backward ? Vorn::SHX::kGenBackward : 0) | (st.upside_down ? Vorn::SHX::kGenUpsideDown : 0);
    // The engine takes a scale, not a height: height over ascent gives drawing units per font
    // unit, so height 5 with an ascent of 10 gives 0.5. Height is a double, so the integer ascent
    // does not truncate the quotient.
    font.SetFontMetrics(st.rotation * kDeg, st.height / ascent, Vorn::SHX::shpoint3(st.position.x, st.position.y, 0),
                        st.width_factor, st.oblique * kDeg, flags, nullptr, 0.0, nullptr, nullptr);
    RecordingSink sink;
    Vorn::SHX::SHDrawHandler* h = font.AcquireSHDrawHandler();
    h->TextDraw(&sink);
    // One DrawChar per UTF-16 unit, with no reading of escapes or line ends. The text passed in
    // must therefore be a single plain line without surrogate pairs, or the comparison with Layout
    // would not be like for like.
    for (char16_t c : s) font.DrawChar(static_cast<wchar_t>(c), h);
    h->Delete();
    ResetTextMatrix();
    return sink.calls;
}

// Lays out one string twice, through text::Layout and through CoreSegments, and compares the
// strokes pairwise, so their order counts as well as their places.
TEST(TextLayout, GeometryIsTheEnginesOwnPlacedByTheStyle) {
    const text::Font font = Bundled("linea");
    struct Case {
        double height, rotation, width, oblique;
        bool backward, upside;
    };
    const Case cases[] = {
        {21, 0, 1, 0, false, false},  {2.5, 30, 1, 0, false, false}, {10, -75, 0.7, 15, false, false},
        {3, 200, 1.3, -20, true, false}, {3, 45, 1, 10, false, true}, {1, 90, 2, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " " << c.rotation << " " << c.width << " " << c.oblique
                                          << " " << c.backward << c.upside);
        text::Style st;
        st.height = c.height;
        st.rotation = c.rotation;
        st.width_factor = c.width;
        st.oblique = c.oblique;
        st.backward = c.backward;
        st.upside_down = c.upside;
        // A position off the origin makes the comparison cover the shift as well as the scaling,
        // turning and mirroring.
        st.position = {3.5, -2};
        const text::Result r = LayoutOrFail(font, "Hx7 &k", st);
        // Path and ascent both come from the opened font, so the reference run loads the same file
        // and divides by the same ascent.
        const std::vector<SinkCall> core = CoreSegments(font.path(), u"Hx7 &k", st, font.ascent());
        // Must be fatal: the loop below indexes both lists by the size of one.
        ASSERT_EQ(core.size(), r.segments.size());
        for (std::size_t i = 0; i < core.size(); ++i) {
            EXPECT_NEAR(core[i].a.x, r.segments[i].from.x, 1e-9);
            EXPECT_NEAR(core[i].a.y, r.segments[i].from.y, 1e-9);
            EXPECT_NEAR(core[i].b.x, r.segments[i].to.x, 1e-9);
            EXPECT_NEAR(core[i].b.y, r.segments[i].to.y, 1e-9);
        }
    }
}

// A glyph of strokes and arcs, both ways round, for either kind of font.
std::vector<Glyph> ArcGlyphs() {
    // The strokes and arcs of 'O' alternate, stroke, arc, stroke, arc, stroke, so each arc has a
    // stroke to meet at both ends. The arc test relies on this order and on the radii 2 and 1.
    return {
        {'O', "", Program().Down().Vec(2, 0).Octant(2, 0x04).Vec(1, 8).Octant(1, 0xC3).Vec(2, 4).End()},
        {'?', "", Program().Down().Vec(2, 4).End()},
    };
}

Bytes ArcUnifont() {
    UnifontRecipe r;
    // The record with code 0 carries the font's info instead of a drawing and goes in before the
    // glyphs.
    r.glyphs = {{0, "", UnifontInfo(10, 2)}};
    for (const Glyph& g : ArcGlyphs()) r.glyphs.push_back(g);
    return BuildUnifont(r);
}

// The tolerance is absolute, which suits the small coordinates used here. A coordinate that is not
// a number makes the comparison false, so it never counts as near.
bool Near(const text::Point& a, const text::Point& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; }

// Evaluates centre + axis_x cos t + axis_y sin t. The axes carry the lengths, so the same formula
// serves circles and slanted ellipses, and t is the curve's parameter rather than a direction in
// the drawing. With axes (2, 0) and (0, 1), t = 0 gives centre + (2, 0) and t = pi/2 gives centre
// + (0, 1).
text::Point ArcPoint(const text::Arc& a, double t) {
    return {a.centre.x + a.axis_x.x * std::cos(t) + a.axis_y.x * std::sin(t),
            a.centre.y + a.axis_x.y * std::cos(t) + a.axis_y.y * std::sin(t)};
}

// The engines place arcs on their own terms; the layout must place them so
// that they still meet the strokes before and after them, whatever the style.
TEST(TextLayout, ArcsMeetTheirStrokesUnderEveryStyle) {
    // Declared before the fonts, so it is destroyed after them and the directory outlasts every
    // font opened from it.
    TempDir dir;
    const text::Font fonts[] = {OpenOrFail(dir.Write("arcs.shx", ShapesFontOf(ArcGlyphs()))),
                                OpenOrFail(dir.Write("arcs-uni.shx", ArcUnifont()))};
    struct Case {
        double rotation, width, oblique;
        bool backward, upside;
    };
    // The first five cases only turn and mirror, which keeps arcs circular; the last three change
    // the width or the slant, which turns them into ellipses.
    const Case cases[] = {{0, 1, 0, false, false},  {40, 1, 0, false, false}, {40, 1, 0, true, false},
                          {40, 1, 0, false, true},  {-70, 1, 0, true, true},  {25, 0.6, 0, false, false},
                          {25, 1, 20, true, false}, {160, 1.5, -15, false, true}};
    for (const text::Font& font : fonts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(font.kind()) << ": " << c.rotation << " "
                                              << c.width << " " << c.oblique << " " << c.backward << c.upside);
            text::Style st;
            st.height = 5;
            st.rotation = c.rotation;
            st.width_factor = c.width;
            st.oblique = c.oblique;
            st.backward = c.backward;
            st.upside_down = c.upside;
            st.position = {2, 3};
            const text::Result r = LayoutOrFail(font, "O", st);
            // Both counts are fatal because the loop reads arcs 0 and 1 and segments 0 to 2.
            ASSERT_EQ(3u, r.segments.size());
            ASSERT_EQ(2u, r.arcs.size());
            // Rotation and mirroring do not affect roundness. The exact comparison with 1 and 0 is
            // fine, as the values are literals from the table.
            const bool round = c.width == 1 && c.oblique == 0;
            for (int k = 0; k < 2; ++k) {
                const text::Arc& a = r.arcs[k];
                // The start is below the end even for mirrored arcs, so the parameter may run
                // against the pen's direction. That is why the check below accepts the two ends in
                // either order.
                EXPECT_LT(a.start, a.end);
                const text::Point ends[2] = {ArcPoint(a, a.start), ArcPoint(a, a.end)};
                // Arc k lies between stroke k and stroke k + 1 in drawing order.
                const text::Point before = r.segments[k].to, after = r.segments[k + 1].from;
                EXPECT_TRUE((Near(ends[0], before) && Near(ends[1], after)) ||
                            (Near(ends[1], before) && Near(ends[0], after)))
                    << "arc " << k;
                // Height 5 over an ascent of 10 scales by 0.5, so the radii 2 and 1 become 1.0 and
                // 0.5. An arc that is no longer circular reports a radius of 0, and its shape is
                // then in the axes alone.
                EXPECT_NEAR(round ? (k == 0 ? 2.0 : 1.0) * 0.5 : 0.0, a.radius, 1e-12);
            }
        }
    }
}

TEST(TextLayout, CallsNeverAccumulateAndLeaveTheCoreAsTheyFoundIt) {
    const text::Font font = Bundled("linea");
    text::Style st;
    st.height = 5;
    st.rotation = 30;
    // A host's own placement, made before and expected after.
    ResetTextMatrix();
    Vorn::SHX::SHGeneralFont host;
    host.SetNormalFont(Widen(font.path()).c_str());
    ASSERT_TRUE(host.LoadFont());
    // Turned, scaled and moved, so the matrix differs from a reset one and a layout that merely
    // reset it on leaving would be noticed.
    host.SetFontMetrics(0.5, 2.0, Vorn::SHX::shpoint3(1, 1, 0), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
    // A copy, not a reference: the layouts below run before the comparison, and a reference would
    // compare the matrix with itself.
    const Vorn::SHX::shxform before = Vorn::SHX::gTextMatrix;

    const text::Result first = LayoutOrFail(font, "AB", st);
    const text::Result second = LayoutOrFail(font, "AB", st);
    ASSERT_EQ(first.segments.size(), second.segments.size());
    for (std::size_t i = 0; i < first.segments.size(); ++i) {
        // Exact equality is meant here: the same call on the same input must repeat bit for bit.
        // If the rotation built up, the second text would stand at 60 degrees instead of 30.
        EXPECT_EQ(first.segments[i].from.x, second.segments[i].from.x);
        EXPECT_EQ(first.segments[i].to.y, second.segments[i].to.y);
    }
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(before.mat.row[row].x, Vorn::SHX::gTextMatrix.mat.row[row].x);
        EXPECT_EQ(before.mat.row[row].y, Vorn::SHX::gTextMatrix.mat.row[row].y);
    }
    // Clears the host's placement so that it does not stay in the global matrix for tests that run
    // later in this process.
    ResetTextMatrix();
}

TEST(TextLayout, BoxesAndAdvancesOfLinesAndText) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("small.shx", SmallShapesFont()));
    text::Style st;
    st.height = 10;  // one drawing unit per font unit
    const text::Result r = LayoutOrFail(font, "AA\nA", st);
    ASSERT_EQ(2u, r.lines.size());
    // Each 'A' advances 6, so the two lines measure 12 and 6, and the text's advance is that of
    // its widest line, not the sum.
    EXPECT_DOUBLE_EQ(12.0, r.lines[0].advance);
    EXPECT_DOUBLE_EQ(6.0, r.lines[1].advance);
    EXPECT_DOUBLE_EQ(12.0, r.advance);
    // Ink: two strokes from the baseline to the cap line; the advance box
    // runs from the descender line to the cap line.
    EXPECT_DOUBLE_EQ(0.0, r.lines[0].ink.min_x);
    // The second 'A' starts at 6 and its upright stroke has no width, so the ink ends there
    // although the advance runs on to 12.
    EXPECT_DOUBLE_EQ(6.0, r.lines[0].ink.max_x);
    EXPECT_DOUBLE_EQ(10.0, r.lines[0].ink.max_y);
    EXPECT_DOUBLE_EQ(-2.0, r.lines[0].advance_box.min_y);
    EXPECT_DOUBLE_EQ(12.0, r.lines[0].advance_box.max_x);
    // The second line one line spacing lower.
    EXPECT_DOUBLE_EQ(-16.0, r.lines[1].origin.y);
    EXPECT_DOUBLE_EQ(-16.0, r.lines[1].ink.min_y);
    EXPECT_DOUBLE_EQ(-16.0, r.ink.min_y);
    // The lowest descender line: the second baseline at -16 less the descent of 2.
    EXPECT_DOUBLE_EQ(-18.0, r.advance_box.min_y);
    EXPECT_DOUBLE_EQ(10.0, r.advance_box.max_y);
    ASSERT_EQ(3u, r.glyphs.size());
    EXPECT_EQ(1u, r.glyphs[2].line);
    EXPECT_DOUBLE_EQ(6.0, r.glyphs[1].origin.x);
}

// The position stays at the origin, so the first line's origin is the justification's offset
// itself.
TEST(TextLayout, Justification) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("small.shx", SmallShapesFont()));
    struct Case {
        HAlign h;
        VAlign v;
        double x0, y0;  // where the first line's baseline starts
    };
    // Two lines "AA" (12 wide) and "A": cap line 10, descent 2, pitch 16.
    const Case cases[] = {
        {HAlign::kLeft, VAlign::kBaseline, 0, 0},      {HAlign::kCenter, VAlign::kBaseline, -6, 0},
        {HAlign::kRight, VAlign::kBaseline, -12, 0},   {HAlign::kLeft, VAlign::kTop, 0, -10},
        {HAlign::kLeft, VAlign::kBottom, 0, 18},       {HAlign::kLeft, VAlign::kMiddle, 0, 4},
        {HAlign::kMiddle, VAlign::kBaseline, -6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.h) << "/" << static_cast<int>(c.v));
        text::Style st;
        st.height = 10;
        st.halign = c.h;
        st.valign = c.v;
        const text::Result r = LayoutOrFail(font, "AA\nA", st);
        ASSERT_EQ(2u, r.lines.size());
        // The first line is 12 wide: left leaves it at 0, centre and middle move it by 12 / 2 = 6
        // to the left, and right moves it by all 12.
        EXPECT_NEAR(c.x0, r.lines[0].origin.x, 1e-12);
        // The text spans from the cap line at 10 down to -16 - 2 = -18. Top lowers it by 10 and
        // bottom raises it by 18. The middle of the span is (10 - 18) / 2 = -4, so middle raises
        // it by 4. HAlign::kMiddle centres in both directions, even with a baseline VAlign.
        EXPECT_NEAR(c.y0, r.lines[0].origin.y, 1e-12);
    }
}

// The slant leans each line's glyphs about that line's own baseline: the
// lines of a slanted text start where those of the upright text start, under
// every justification, rotation and mirroring.
TEST(TextLayout, SlantedLinesStartWhereUprightLinesStart) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("small.shx", SmallShapesFont()));
    struct Case {
        HAlign h;
        VAlign v;
        double rotation;
        bool backward, upside_down;
    };
    const Case cases[] = {
        {HAlign::kLeft, VAlign::kBaseline, 0, false, false}, {HAlign::kCenter, VAlign::kTop, 30, false, false},
        {HAlign::kMiddle, VAlign::kBaseline, -45, true, false}, {HAlign::kRight, VAlign::kBottom, 90, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.h) << "/" << static_cast<int>(c.v) << " at "
                                          << c.rotation);
        text::Style st;
        st.height = 10;
        st.halign = c.h;
        st.valign = c.v;
        st.rotation = c.rotation;
        st.backward = c.backward;
        st.upside_down = c.upside_down;
        const text::Result upright = LayoutOrFail(font, "AA\nA\nAAA", st);
        // The style is reused with only the slant changed, so a difference between the two results
        // can come from nothing else.
        st.oblique = 30;
        const text::Result slanted = LayoutOrFail(font, "AA\nA\nAAA", st);
        ASSERT_EQ(3u, slanted.lines.size());
        for (std::size_t i = 0; i < 3; ++i) {
            // A slant taken about the first baseline would show here: unrotated, it would shift
            // the second line, 16 lower, by 16 x tan(30 degrees), about 9.24.
            EXPECT_NEAR(upright.lines[i].origin.x, slanted.lines[i].origin.x, 1e-9) << "line " << i;
            EXPECT_NEAR(upright.lines[i].origin.y, slanted.lines[i].origin.y, 1e-9) << "line " << i;
        }
    }
    // Within a line the tops lean forwards: the top of the second line's
    // stroke (x 0 to 0, cap line 10) is tan(30 degrees) x 10 further along.
    text::Style st;
    st.height = 10;
    st.oblique = 30;
    const text::Result r = LayoutOrFail(font, "AA\nA", st);
    EXPECT_NEAR(0.0, r.lines[1].origin.x, 1e-12);
    EXPECT_NEAR(-16.0, r.lines[1].origin.y, 1e-12);
    // About 5.77. The single stroke starts at x 0 on the baseline, so its leaning top is the
    // rightmost ink of the line.
    EXPECT_NEAR(10.0 * std::tan(30 * kDeg), r.lines[1].ink.max_x, 1e-9);
}

TEST(TextLayout, AlignedScalesTheHeightAndFitTheWidth) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("small.shx", SmallShapesFont()));
    for (HAlign h : {HAlign::kAligned, HAlign::kFit}) {
        SCOPED_TRACE(static_cast<int>(h));
        text::Style st;
        st.height = 10;
        st.halign = h;
        st.position = {1, 1};
        // The points are 24 apart where "AA" is naturally 12 wide, hence a factor of 2. The
        // style's rotation is left alone: the 30 degrees come from the direction between the two
        // points.
        st.second = {1 + 24 * std::cos(30 * kDeg), 1 + 24 * std::sin(30 * kDeg)};  // twice the natural width
        const text::Result r = LayoutOrFail(font, "AA", st);
        ASSERT_EQ(1u, r.lines.size());
        EXPECT_NEAR(24.0, r.lines[0].advance, 1e-9);
        // The end of the baseline is the second point.
        const text::Point end = InTextFrame(st.second, r.lines[0].origin, 30);
        // Seen from the line's origin and turned back by 30 degrees, the second point must lie 24
        // along the baseline and 0 off it.
        EXPECT_NEAR(24.0, end.x, 1e-9);
        EXPECT_NEAR(0.0, end.y, 1e-9);
        // The strokes' height: doubled for aligned, kept for fit.
        const text::Segment s = r.segments[0];
        // The length of the stroke is its height whatever the rotation, because an unslanted
        // stroke of 'A' stands square to the baseline. Fit stretches only along the baseline and
        // so leaves it at 10.
        const double height = std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
        EXPECT_NEAR(h == HAlign::kAligned ? 20.0 : 10.0, height, 1e-9);
    }
}

TEST(TextLayout, EscapesAreReadWhenAskedFor) {
    const text::Font font = Bundled("linea");
    struct Case {
        const char* in;
        bool escapes;
        std::u32string codes;
    };
    // A numeric escape takes three digits: "%%065" is character 65, 'A', and "%%0669" is 66, 'B',
    // followed by a plain '9'. "%%%" gives one percent sign, a single '%' stands for itself, and
    // the letters work in either case.
    const Case cases[] = {
        {"%%d%%p%%c", true, U"\u00B0\u00B1\u2205"},
        {"%%D%%P%%C", true, U"\u00B0\u00B1\u2205"},
        {"100%%%", true, U"100%"},
        {"%%065%%0669", true, U"AB9"},
        {"5%", true, U"5%"},
        {"a%b", true, U"a%b"},
        {"%%d", false, U"%%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        text::Options o;
        o.escapes = c.escapes;
        const text::Result r = LayoutOrFail(font, c.in, text::Style(), o);
        std::u32string codes;
        // The code is the character that was read, not the shape that was drawn, so this checks
        // the decoding even where the font has no glyph for it.
        for (const text::Glyph& g : r.glyphs) codes.push_back(g.code);
        EXPECT_EQ(c.codes, codes);
    }
}

// Overscore above the capitals and underscore below the descenders, at
// every height, rotation and slant: checked in the text's own frame.
TEST(TextLayout, ScoreLinesClearTheLetters) {
    for (const char* name : {"linea", "scripta", "polyglot"}) {
        SCOPED_TRACE(name);
        const text::Font font = Bundled(name);
        for (double height : {0.5, 2.5, 40.0}) {
            for (double rotation : {0.0, 30.0, -120.0}) {
                for (double oblique : {0.0, 20.0}) {
                    SCOPED_TRACE(::testing::Message() << height << " " << rotation << " " << oblique);
                    text::Style st;
                    st.height = height;
                    st.rotation = rotation;
                    st.oblique = oblique;
                    st.position = {5, 7};
                    // The same escape switches a score line on and off again. The capitals set the
                    // top and "gjpqy" the bottom that the lines must clear.
                    const text::Result r = LayoutOrFail(font, "%%oOVER%%o %%ugjpqy%%u", st);
                    // The extremes start beyond any real coordinate, so the first segment of a
                    // letter replaces them.
                    double lettersTop = -1e300, lettersBottom = 1e300, over = 0, under = 0;
                    int scores = 0;
                    for (const text::Glyph& g : r.glyphs) {
                        for (const text::Segment& s : SegmentsOf(r, g)) {
                            // Takes out the position and the rotation but not the slant, which
                            // moves points along the baseline only and so leaves the y values
                            // compared here unchanged.
                            const text::Point a = InTextFrame(s.from, st.position, rotation);
                            const text::Point b = InTextFrame(s.to, st.position, rotation);
                            // Score lines appear among the glyphs under the codes of the combining
                            // overline and the combining low line. They are kept out of the
                            // letters' extremes, or each would be compared with itself.
                            if (g.code == 0x0305 || g.code == 0x0332) {
                                EXPECT_NEAR(a.y, b.y, 1e-9 * height) << "level";
                                (g.code == 0x0305 ? over : under) = a.y;
                                ++scores;
                                continue;
                            }
                            lettersTop = std::max({lettersTop, a.y, b.y});
                            lettersBottom = std::min({lettersBottom, a.y, b.y});
                        }
                    }
                    // One segment for each line. Without this count, a line that was never drawn
                    // would leave its height at the initial 0.
                    EXPECT_EQ(2, scores);
                    // The gap must exceed a twentieth of the text height, which is 0.125 at height
                    // 2.5.
                    EXPECT_GT(over, lettersTop + 0.05 * height);
                    EXPECT_LT(under, lettersBottom - 0.05 * height);
                }
            }
        }
    }
}

TEST(TextLayout, MissingCharactersAreReportedAndDrawnAsTheFallback) {
    const text::Font font = Bundled("linea");
    ::testing::internal::CaptureStdout();
    // The bytes spell A, U+65E5, U+1F600, a question mark, a tab and U+65E5 again: six characters.
    // Standard output is captured around this call alone, since missing glyphs must not make the
    // library print.
    const text::Result r = LayoutOrFail(font, "A\xE6\x97\xA5\xF0\x9F\x98\x80?\t\xE6\x97\xA5");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ("", printed);
    ASSERT_EQ(6u, r.glyphs.size());
    // Each missing code is listed once, in order of first appearance, although U+65E5 occurs
    // twice.
    EXPECT_EQ((std::vector<char32_t>{0x65E5, 0x1F600}), r.missing);
    EXPECT_EQ(0u, r.glyphs[0].missing);
    EXPECT_EQ(1u, r.glyphs[1].missing);
    EXPECT_EQ(1u, r.glyphs[2].missing);
    // A question mark that was really in the text is not flagged, though it looks the same as the
    // fallback.
    EXPECT_EQ(0u, r.glyphs[3].missing);
    // Each missing character is drawn as the question mark, shifted.
    const std::vector<text::Segment> mark = SegmentsOf(r, r.glyphs[3]);
    for (int i : {1, 2}) {
        const std::vector<text::Segment> drawn = SegmentsOf(r, r.glyphs[i]);
        ASSERT_EQ(mark.size(), drawn.size());
        const double dx = r.glyphs[3].origin.x - r.glyphs[i].origin.x;
        for (std::size_t k = 0; k < mark.size(); ++k) EXPECT_NEAR(mark[k].from.x, drawn[k].from.x + dx, 1e-9);
    }
    // A tab moves to the next stop and draws nothing.
    EXPECT_EQ(0u, r.glyphs[4].segment_count);
    EXPECT_NEAR(4.0, r.glyphs[5].origin.x, 1e-9);
}

// Each kind of font reports what it lacks and only that: a Unicode font by
// its codes, a shapes font by its shapes, a pair through its big font.
TEST(TextLayout, EachKindOfFontKnowsItsGlyphs) {
    const struct {
        const char* normal;
        const char* big;
        const char* text;
        std::vector<char32_t> missing;
    } cases[] = {
        {"polyglot", "", "A\xCE\xA9\xD0\x96\xE6\x97\xA5", {0x65E5}},   // A, Omega, Zhe have glyphs
        {"linea", "", "A\xCE\xA9\xC2\xB0", {0x03A9}},                    // the degree sign is shape 256
        {"linea", "nippa1", "A\xE6\x97\xA5\xCE\xA9\xEA\xB0\x80", {0xAC00}},  // Hangul is not Japanese
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text::Expected<text::Font> font = text::Font::OpenBundled(c.normal, c.big);
        ASSERT_TRUE(font.ok()) << font.error().message;
        const text::Result r = LayoutOrFail(*font, c.text);
        EXPECT_EQ(c.missing, r.missing);
        for (const text::Glyph& g : r.glyphs) {
            // Three answers have to agree for every character: the result's list, the glyph's own
            // flag and the font's HasGlyph.
            const bool listed = std::find(c.missing.begin(), c.missing.end(), g.code) != c.missing.end();
            EXPECT_EQ(listed ? 1u : 0u, g.missing) << std::hex << g.code;
            EXPECT_EQ(!listed, font->HasGlyph(g.code)) << std::hex << g.code;
        }
    }
}

TEST(TextLayout, EncodingsAgreeAndBadTextIsRefusedWithItsOffset) {
    const text::Font font = Bundled("linea");
    const text::Style st;
    // The last character takes four bytes in UTF-8, two units in UTF-16 and one in UTF-32, yet
    // must come out as one glyph.
    const text::Result a = LayoutOrFail(font, "x\xC2\xB0y\xF0\x9F\x98\x80", st);
    const text::Expected<text::Result> b = text::Layout(font, std::u16string_view(u"x\u00B0y\U0001F600"), st);
    const text::Expected<text::Result> c = text::Layout(font, std::u32string_view(U"x\u00B0y\U0001F600"), st);
    ASSERT_TRUE(b.ok() && c.ok());
    ASSERT_EQ(a.segments.size(), b->segments.size());
    ASSERT_EQ(a.segments.size(), c->segments.size());
    ASSERT_EQ(a.glyphs.size(), c->glyphs.size());
    for (std::size_t i = 0; i < a.segments.size(); ++i) {
        EXPECT_EQ(a.segments[i].to.x, b->segments[i].to.x);
        EXPECT_EQ(a.segments[i].to.y, c->segments[i].to.y);
    }

    struct Bad {
        text::Expected<text::Result> r;
        // Counted in units of the encoding passed in, and pointing at the start of the bad
        // sequence: the cut-off character in "a\xE6\x97" is reported at 1, not at the end of the
        // text.
        std::int64_t offset;
    };
    // Neither array has a terminator, so the views below are given their length. 0xD800 is half of
    // a surrogate pair, and 0x110000 is one past the last Unicode code point.
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    const char32_t beyond[] = {U'a', U'b', 0x110000};
    Bad bad[] = {
        {text::Layout(font, std::string_view("ab\xFF"), st), 2},
        {text::Layout(font, std::string_view("a\xE6\x97"), st), 1},
        {text::Layout(font, std::string_view("\xC0\xAF"), st), 0},
        {text::Layout(font, std::u16string_view(lone, 3), st), 1},
        {text::Layout(font, std::u32string_view(beyond, 3), st), 2},
    };
    for (const Bad& x : bad) {
        ASSERT_FALSE(x.r.ok());
        EXPECT_EQ(ErrorCode::kInvalidText, x.r.error().code);
        EXPECT_EQ(x.offset, x.r.error().offset);
    }
}

TEST(TextLayout, StyleValuesOutOfRangeAreRefused) {
    const text::Font font = Bundled("linea");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each style breaks one setting and keeps the defaults elsewhere, so a refusal can be traced
    // to that setting. The position 1e308 is finite but still refused, and 17 is cast in to stand
    // for a value outside the enumeration.
    std::vector<text::Style> bad(9);
    bad[0].height = 0;
    bad[1].height = nan;
    bad[2].width_factor = -1;
    bad[3].oblique = 86;
    bad[4].rotation = inf;
    bad[5].line_spacing = -1;
    bad[6].position = {1e308, 0};
    bad[7].halign = HAlign::kAligned;  // both points at the origin
    bad[8].halign = static_cast<HAlign>(17);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        const text::Expected<text::Result> r = text::Layout(font, "A", bad[i]);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(ErrorCode::kInvalidArgument, r.error().code);
        EXPECT_FALSE(r.error().message.empty());
    }
}

// A shape that calls another twice, and so on down: each character spends
// its whole budget in the engine.
Bytes FanOutFont() {
    std::vector<Glyph> glyphs;
    // Shapes 1 to 30 each call the next one twice, so shape 1 asks for shape 31 2^30 times, over a
    // thousand million, from a file of a few hundred bytes.
    for (int code = 1; code < 31; ++code) glyphs.push_back({code, "", Program().Sub(code + 1).Sub(code + 1).End()});
    glyphs.push_back({31, "", Program().Down().Vec(1, 0).End()});
    glyphs.push_back({'A', "", Program().Sub(1).End()});
    return ShapesFontOf(glyphs);
}

TEST(TextLayout, TheWorkLimitEndsAHostileCallWithAClearError) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("fan.shx", FanOutFont()));
    text::Options o;
    o.work_limit = 1000000;
    const text::Expected<text::Result> r = text::Layout(font, "AAAAAAAAAA", text::Style(), o);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(ErrorCode::kWorkLimit, r.error().code);
    EXPECT_NE(std::string::npos, r.error().message.find("limit")) << r.error().message;
    o.work_limit = 0;  // none
    // Without the layout's own limit the call still ends, because the engine's budget stops each
    // character.
    EXPECT_TRUE(text::Layout(font, "AAAAAAAAAA", text::Style(), o).ok());
    EXPECT_TRUE(text::Layout(font, std::string(200, ' '), text::Style(), text::Options()).ok());
    o.work_limit = 1000000;
    // Ten characters bring 10 x 200,000 = 2,000,000 of allowance, and the text that was refused
    // above under the same work_limit now passes.
    o.work_per_character = 200000;
    EXPECT_TRUE(text::Layout(font, "AAAAAAAAAA", text::Style(), o).ok()) << "each character brings its allowance";
    // Without an allowance per character the limit is exactly work_limit, which the tab counts
    // below depend on.
    o.work_per_character = 0;
    // Characters the engine draws for nothing still count.
    o.work_limit = 100;
    // A tab costs one unit and the limit is inclusive: 101 tabs exceed 100, while 100 tabs just
    // fit.
    EXPECT_EQ(ErrorCode::kWorkLimit, text::Layout(font, std::string(101, '\t'), text::Style(), o).error().code);
    EXPECT_TRUE(text::Layout(font, std::string(100, '\t'), text::Style(), o).ok());
}

// Dividing the lengths by 0 is allowed by the format: what follows is
// infinitely long, or not a number at all.
TEST(TextLayout, AGlyphBeyondFiniteNumbersFailsNamingItsCharacter) {
    struct Case {
        const char* what;
        Bytes program;
    };
    // Dividing 2 by 0 gives infinity, and multiplying that by 0 gives a value that is not a
    // number. The pen-only case draws nothing, so the failure has to be found in the pen's
    // position rather than in a segment.
    const Case cases[] = {
        {"a stroke", Program().Div(0).Down().Vec(2, 0).End()},
        {"an arc", Program().Div(0).Down().Bulge(2, 0, 127).End()},
        {"a circle", Program().Div(0).Down().Octant(2, 0).End()},
        {"only the pen", Program().Div(0).Up().Vec(2, 0).End()},
        {"a stroke that is not a number", Program().Div(0).Mul(0).Down().Vec(2, 0).End()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const text::Font font = OpenOrFail(dir.Write("div.shx", SmallShapesFont({{'D', "", c.program}})));
        // Centring works from the line's advance, so a non-finite advance reaches the placement of
        // the whole line; with left alignment it does not.
        for (text::HAlign align : {text::HAlign::kLeft, text::HAlign::kCenter}) {
            text::Style style;
            style.halign = align;
            // The bad glyph stands between good ones, and the message must name 'D', U+0044, not a
            // neighbour.
            const text::Expected<text::Result> r = text::Layout(font, "AD\nA", style);
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(ErrorCode::kNotFinite, r.error().code);
            EXPECT_NE(std::string::npos, r.error().message.find("U+0044")) << r.error().message;
            text::Layouter measurer;
            text::Result measured;
            // Measuring keeps no geometry, yet must fail on the same character with the same
            // message and leave the result empty.
            const text::Error e = measurer.Measure(font, "AD\nA", style, text::Options(), measured);
            EXPECT_EQ(ErrorCode::kNotFinite, e.code);
            EXPECT_EQ(r.error().message, e.message);
            EXPECT_TRUE(measured.glyphs.empty());
            const text::Expected<text::LayoutSummary> s =
                text::LayoutLines(font, "AD", style, text::Options(), [](const text::Result&) { return true; });
            EXPECT_EQ(ErrorCode::kNotFinite, s.error().code);
        }
        // The same font object is used again, so a failed glyph must not spoil later calls on it.
        EXPECT_TRUE(text::Layout(font, "AA", text::Style()).ok()) << "the other glyphs still draw";
    }
}

}  // namespace
}  // namespace shxtest
