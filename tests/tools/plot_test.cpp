// shx render to HPGL and G-code, read back by programs the project did not
// write: G-code by pygcode (its moves held to the library's geometry), HPGL
// by hp2xx (its picture held to the SVG's).
#include <gtest/gtest.h>

#include <shx/stroke_paths.h>
#include <shx/text.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace Text = Vorn::SHX::Text;

// Holds plotter files and SVG fonts to the library's own drawing of the same text. For G-code, an
// outside reader prints the moves, ParseMoves turns them into Move values, and distances are taken
// from the moves to the library's polylines and back. HPGL is compared as pixels through Ink and
// Covered, SVG font glyphs as polylines. These comparisons run in both directions, since one alone
// would miss either stray strokes or absent ones. The tests share a fixture that writes the arc
// font into a temporary directory.
struct Move {
    // 'L' is a straight move and 'A' an arc; the centre and ccw matter only for an arc.
    char kind = 'L';
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, cx = 0, cy = 0;
    bool ccw = true;
};

// Reads words, not lines: a kind, the start and the end, then for an arc its centre and direction.
// "A 1 0 0 1 0 0 ccw" is a quarter circle about the origin.
std::vector<Move> ParseMoves(const std::string& out) {
    std::vector<Move> moves;
    std::istringstream in(out);
    std::string kind;
    while (in >> kind) {
        Move m;
        m.kind = kind[0];
        in >> m.x0 >> m.y0 >> m.x1 >> m.y1;
        if (m.kind == 'A') {
            std::string dir;
            in >> m.cx >> m.cy >> dir;
            m.ccw = dir == "ccw";
        }
        moves.push_back(m);
    }
    return moves;
}

// Points along a move, its ends among them.
std::vector<Text::Point> Samples(const Move& m) {
    std::vector<Text::Point> pts;
    // DistanceTo joins the samples by chords, so an arc needs many. For a full circle of radius 5
    // a chord strays at most 5 * (1 - cos(pi/512)), about 0.0001, far below the tolerances tested.
    const int n = m.kind == 'L' ? 32 : 512;
    if (m.kind == 'L') {
        for (int i = 0; i <= n; ++i) pts.push_back({m.x0 + (m.x1 - m.x0) * i / n, m.y0 + (m.y1 - m.y0) * i / n});
        return pts;
    }
    const double r = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
    const double a0 = std::atan2(m.y0 - m.cy, m.x0 - m.cx);
    double a1 = std::atan2(m.y1 - m.cy, m.x1 - m.cx);
    // atan2 gives angles from -pi to pi, so the end is moved by a full turn where needed to make
    // the sweep follow the arc's direction. Counterclockwise from pi/2 to -pi/2 becomes pi/2 to
    // 3pi/2. Equal start and end angles become a full circle, not an arc of no length.
    if (m.ccw && a1 <= a0 + 1e-9) a1 += 2 * M_PI;
    if (!m.ccw && a1 >= a0 - 1e-9) a1 -= 2 * M_PI;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        pts.push_back({m.cx + r * std::cos(a), m.cy + r * std::sin(a)});
    }
    return pts;
}

// Distance from p to the one segment a-b. The projection is clamped to the segment's ends: for a =
// (0, 0), b = (10, 0) and p = (13, 4), t is cut from 1.3 to 1 and the result is 5. If a equals b,
// it is the distance to that point.
double ToPolyline(const Text::Point& p, const Text::Point& a, const Text::Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double DistanceTo(const Text::Point& p, const Text::Polylines& lines) {
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < lines.offsets.size(); ++i) {
        // Polyline i owns the points from offsets[i] up to, but not including, offsets[i + 1].
        // Stopping one point early keeps a segment from joining two polylines.
        for (std::uint32_t k = lines.offsets[i]; k + 1 < lines.offsets[i + 1]; ++k) {
            best = std::min(best, ToPolyline(p, lines.points[k], lines.points[k + 1]));
        }
        // A polyline of one point is a dot. It has no segment for the loop above, so it is
        // measured as a segment of no length.
        if (lines.offsets[i + 1] - lines.offsets[i] == 1) {
            best = std::min(best, ToPolyline(p, lines.points[lines.offsets[i]], lines.points[lines.offsets[i]]));
        }
    }
    return best;
}

double DistanceTo(const Text::Point& p, const std::vector<Move>& moves) {
    double best = 1e300;
    for (const Move& m : moves) {
        const std::vector<Text::Point> s = Samples(m);
        for (std::size_t i = 0; i + 1 < s.size(); ++i) best = std::min(best, ToPolyline(p, s[i], s[i + 1]));
    }
    return best;
}

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by
// another.
class PlotTest : public ::testing::Test {
protected:
    // The library's drawing of the text as the tool's defaults place it, finely flattened.
    Text::Polylines Expected(const std::string& font, const std::string& text, double widthFactor) {
        Text::Expected<Text::Font> f = Text::Font::Open(font);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // has to return polylines.
        EXPECT_TRUE(f.ok()) << f.error().message;
        Text::Style st;
        // The G-code cases pass no -H, so this must equal the tool's default height.
        st.height = 10;
        st.width_factor = widthFactor;
        Text::Expected<Text::Result> r = Text::Layout(*f, text, st);
        EXPECT_TRUE(r.ok()) << r.error().message;
        // Flattening this fine adds next to nothing to the distances, whose smallest allowance is
        // 0.002.
        return Text::FlattenPaths(Text::PathsOf(*r), 1e-5);
    }

    // Must stay above arcFont: members are initialised in order of declaration, and arcFont writes
    // into this directory.
    shxtest::TempDir dir;
    const std::string arcFont = dir.Write("arcs.shx", ArcShapesFont());
};

// The moves pygcode reads lie on the library's strokes, and cover them; arcs
// stay arcs unless flattening is asked or the arc is an ellipse's.
TEST_F(PlotTest, GcodeReadBackByPygcodeIsTheLayout) {
    const struct {
        const char* what;
        std::string font;
        const char* text;
        std::vector<std::string> args;
        // Repeats the -w in args for the library's side; the two must agree.
        double widthFactor;
        const char* penDown;  // the Z of the lowered pen, or "laser"
        bool arcs;            // G2/G3 expected
        double tolerance;
    } cases[] = {
        {"arcs kept", arcFont, "ADOS", {}, 1.0, "0", true, 0.002},
        {"flattened", arcFont, "ADOS", {"--tolerance", "0.05"}, 1.0, "0", false, 0.052},
        {"ellipses, ordered", arcFont, "SOD", {"-w", "0.5", "--order"}, 0.5, "0", false, 0.012},
        {"laser, bundled font", BundledFont("linea.shx"), "Quick 25%%d", {"--device", "laser"}, 1.0, "laser",
         false, 0.002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = dir.Path("out.gcode");
        std::vector<std::string> args = {"render", "-f", c.font, c.text, "-o", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunTool(args);
        ASSERT_EQ(0, r.status) << r.err;
        const RunResult read = RunShell(std::string("'") + SHX_PLOT_PYTHON + "' '" + SHX_READ_GCODE + "' '" + out +
                                        "' " + c.penDown);
        ASSERT_EQ(0, read.status) << read.err;
        const std::vector<Move> moves = ParseMoves(read.out);
        ASSERT_FALSE(moves.empty());
        const bool anyArc = std::any_of(moves.begin(), moves.end(), [](const Move& m) { return m.kind == 'A'; });
        // Checked both ways: a case that expects no arcs fails on a single one.
        EXPECT_EQ(c.arcs, anyArc);
        const Text::Polylines expected = Expected(c.font, c.text, c.widthFactor);
        double worst = 0;
        // First direction: no sampled point of a move may lie off the library's strokes.
        for (const Move& m : moves) {
            for (const Text::Point& p : Samples(m)) worst = std::max(worst, DistanceTo(p, expected));
        }
        EXPECT_LE(worst, c.tolerance) << "a move strays from the strokes";
        // Second direction: without it, G-code that left out whole letters would still pass, as
        // the remaining moves lie on the strokes.
        double uncovered = 0;
        for (const Text::Point& p : expected.points) uncovered = std::max(uncovered, DistanceTo(p, moves));
        EXPECT_LE(uncovered, c.tolerance) << "a stroke is missing from the G-code";
    }
}

// Pixels of an image, for comparing the ink of two pictures of one drawing.
struct Ink {
    PixelBox box;
    std::vector<std::pair<int, int>> dark;  // relative to the box's corner
};

Ink InkOf(const Picture& p) {
    Ink ink;
    ink.box = p.DarkBox();
    // The test for an empty box comes first, so a picture without ink yields no pixels and its
    // bounds are not used.
    for (int y = ink.box.minY; !ink.box.empty && y <= ink.box.maxY; ++y) {
        for (int x = ink.box.minX; x <= ink.box.maxX; ++x) {
            if (p.CountDark(x, y, x + 1, y + 1) > 0) ink.dark.push_back({x - ink.box.minX, y - ink.box.minY});
        }
    }
    return ink;
}

// The share of a's dark pixels that have one of b's within `reach` pixels.
double Covered(const Ink& a, const Ink& b, int reach) {
    // The box's edges are inclusive, hence the + 1. b must have ink, which the caller asserts
    // beforehand.
    const int w = b.box.maxX - b.box.minX + 1, h = b.box.maxY - b.box.minY + 1;
    std::vector<char> grid(static_cast<std::size_t>(w) * h, 0);
    for (const auto& d : b.dark) grid[static_cast<std::size_t>(d.second) * w + d.first] = 1;
    std::size_t hit = 0;
    for (const auto& d : a.dark) {
        bool found = false;
        // Searches a square around the pixel, cut to b's box. With reach 2, a pixel at (0, 5) in a
        // large box looks at columns 0-2 and rows 3-7.
        for (int y = std::max(0, d.second - reach); !found && y <= std::min(h - 1, d.second + reach); ++y) {
            for (int x = std::max(0, d.first - reach); !found && x <= std::min(w - 1, d.first + reach); ++x) {
                found = grid[static_cast<std::size_t>(y) * w + x] != 0;
            }
        }
        hit += found;
    }
    // A picture without ink scores 0, so it fails the threshold and causes no division by zero.
    return a.dark.empty() ? 0.0 : static_cast<double>(hit) / a.dark.size();
}

// hp2xx draws the HPGL (arcs through its own AA) as the SVG shows the text.
TEST_F(PlotTest, HpglReadBackByHp2xxLooksLikeTheSvg) {
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--tolerance", "0.02", "--order"}}) {
        const std::string hpgl = dir.Path("out.hpgl"), svg = dir.Path("out.svg"), png = dir.Path("hp.png");
        // Font, text and height are shared by both runs, so the HPGL and the SVG show one drawing.
        const std::vector<std::string> common = {"render", "-f", arcFont, "ADOS SO", "-H", "20"};
        std::vector<std::string> args = common;
        args.insert(args.end(), {"-o", hpgl});
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = RunTool(args);
        ASSERT_EQ(0, r.status) << r.err;
        const std::string text = ReadFile(hpgl);
        EXPECT_EQ(0u, text.find("IN;SP1;"));
        // Arcs are expected only in the run without extra options, since --tolerance flattens
        // them.
        EXPECT_EQ(extra.empty(), text.find("AA") != std::string::npos);
        args = common;
        // At 150 pixels an inch a pixel is 25.4 / 150, about 0.169 mm, so this stroke is about one
        // pixel wide.
        args.insert(args.end(), {"-o", svg, "--units", "mm", "--scale", "1", "--stroke-width", "0.17"});
        r = RunTool(args);
        ASSERT_EQ(0, r.status) << r.err;
        // 150 pixels an inch both ways.
        r = RunShell(std::string("'") + SHX_HP2XX + "' -q -t -m png -d 150 -p 2 -f '" + png + "' '" + hpgl +
                     "' </dev/null && '" + SHX_RSVG_CONVERT + "' --dpi-x 150 --dpi-y 150 -b white -o '" +
                     dir.Path("svg.png") + "' '" + svg + "'");
        ASSERT_EQ(0, r.status) << r.err;
        Picture plotted, drawn;
        std::string error;
        ASSERT_TRUE(ReadPng(png, plotted, error)) << error;
        ASSERT_TRUE(ReadPng(dir.Path("svg.png"), drawn, error)) << error;
        const Ink a = InkOf(plotted), b = InkOf(drawn);
        ASSERT_FALSE(a.box.empty);
        ASSERT_FALSE(b.box.empty);
        // Sizes are compared, not positions, because the two programs may place the drawing
        // differently on the page.
        EXPECT_NEAR(a.box.maxX - a.box.minX, b.box.maxX - b.box.minX, 4);
        EXPECT_NEAR(a.box.maxY - a.box.minY, b.box.maxY - b.box.minY, 4);
        EXPECT_GT(Covered(a, b, 2), 0.98);
        EXPECT_GT(Covered(b, a, 2), 0.98);
    }
}

TEST_F(PlotTest, OrderStatsAndErrors) {
    const std::string out = dir.Path("page.gcode");
    const std::string text = "Sphinx of black quartz, judge my vow";
    RunResult r = RunTool({"render", "-f", "scripta", text, "-o", out, "--stats", "--order"});
    ASSERT_EQ(0, r.status) << r.err;
    double down = 0, up = 0, before = 0;
    int lifts = 0;
    // Four conversions are stored; the pen-down length in drawing order is read with %*f, which
    // skips it and is not counted.
    ASSERT_EQ(4, std::sscanf(r.err.c_str(), "shx: pen down %lf mm, pen up %lf mm, %d lifts (in drawing order: pen down "
                                            "%*f mm, pen up %lf mm",
                             &down, &up, &lifts, &before))
        << r.err;
    EXPECT_GT(down, 0);
    EXPECT_LT(up, before);
    EXPECT_GT(lifts, 20);

    // A servo pen: its commands and pauses around each path; the user's header and footer.
    r = RunTool({"render", "Hi", "-o", out, "--device", "pen-servo", "--gcode-header", "G92 X0 Y0\\nM17",
                 "--gcode-footer", "M18"});
    ASSERT_EQ(0, r.status) << r.err;
    const std::string servo = ReadFile(out);
    // The header comes right after G17, then the raised pen (S30) and its pause before the first
    // travel. S90 lowers the pen ahead of a G1.
    EXPECT_NE(std::string::npos, servo.find("G17\nG92 X0 Y0\nM17\nM3 S30\nG4 P0.15\nG0 X"));
    EXPECT_NE(std::string::npos, servo.find("M3 S90\nG4 P0.15\nG1 X"));
    // "M18\n" is four characters long, so the user's footer must be the very end of the file.
    EXPECT_EQ(servo.size() - 4, servo.rfind("M18\n"));

    // A wrapped, justified paragraph keeps to its width on the machine too.
    r = RunTool({"render", "-f", "linea", "The quick brown fox jumps over the lazy dog", "--width", "60", "--align",
                 "justify", "-o", out});
    ASSERT_EQ(0, r.status) << r.err;
    double maxX = -1e9;
    std::set<double> baselines;
    std::istringstream gcode(ReadFile(out));
    for (std::string line; std::getline(gcode, line);) {
        double x, y;
        // Both numbers must be read for a line to count: G1 lines give the drawn extent, G0 lines
        // the places where paths start.
        if (std::sscanf(line.c_str(), "G1 X%lf Y%lf", &x, &y) == 2) maxX = std::max(maxX, x);
        // Sorts path starts into strips 16 high, as a rough count of text lines: y = 3 and y = 12
        // share strip 0, while y = -5 falls in strip -1.
        if (std::sscanf(line.c_str(), "G0 X%lf Y%lf", &x, &y) == 2) baselines.insert(std::floor(y / 16.0));
    }
    EXPECT_LE(maxX, 60.0 + 1e-3);
    // Staying within the width is not enough; a justified line must also reach close to it.
    EXPECT_GT(maxX, 55.0);
    EXPECT_GE(baselines.size(), 3u);

    // Status 2 goes with a refused option value, status 1 with a drawing that is too large for its
    // page. The .gcode name selects G-code unless --format says otherwise.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } errors[] = {
        {{"--device", "plotter9"}, 2, "--device for G-code must be"},
        {{"--format", "hpgl", "--device", "laser"}, 2, "--device for HPGL must be"},
        {{"--format", "hpgl", "-H", "500"}, 1, "does not fit the a4 page"},
        {{"--tolerance", "-1"}, 2, "--tolerance must lie"},
    };
    for (const auto& e : errors) {
        const std::string target = dir.Path("bad.gcode");
        std::vector<std::string> args = {"render", "Hi", "-o", target};
        args.insert(args.end(), e.args.begin(), e.args.end());
        r = RunTool(args);
        EXPECT_EQ(e.status, r.status) << e.says;
        ASSERT_EQ(1u, r.ErrLines().size()) << r.err;
        EXPECT_NE(std::string::npos, r.err.find(e.says)) << r.err;
        EXPECT_FALSE(FileExists(target));
    }
}

// The polylines of an SVG font glyph's d (M and L commands only).
Text::Polylines GlyphPolylines(const char* d) {
    // The command letter is joined to its x and y is a word of its own. "M0 0 L5 0 M9 9" gives
    // offsets 0, 2, 3: one segment and one dot. A missing or empty d leaves the single offset 0,
    // which means no polylines.
    Text::Polylines p;
    p.offsets.push_back(0);
    std::istringstream in(d == nullptr ? "" : d);
    std::string word;
    while (in >> word) {
        const char op = word[0];
        Text::Point q;
        q.x = std::stod(word.substr(1));
        in >> q.y;
        // An M closes the polyline before it; the first M has none to close.
        if (op == 'M' && !p.points.empty()) p.offsets.push_back(static_cast<std::uint32_t>(p.points.size()));
        p.points.push_back(q);
    }
    if (!p.points.empty()) p.offsets.push_back(static_cast<std::uint32_t>(p.points.size()));
    return p;
}

// export-svg-font: every glyph element, read back from the file, draws what
// the library draws for its character, within the tolerance.
TEST_F(PlotTest, SvgFontGlyphsAreTheLibrarysDrawing) {
    const std::string big = dir.Write("nippa1.shx", SmallBigFont());
    const struct {
        std::string font, big;
        std::size_t glyphs;  // at least
    } cases[] = {{arcFont, "", 4}, {BundledFont("linea.shx"), big, 95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const std::string out = dir.Path("font.svg");
        std::vector<std::string> args = {"export-svg-font", c.font, "-o", out, "--tolerance", "0.002"};
        if (!c.big.empty()) args.insert(args.end(), {"-b", c.big});
        const RunResult r = RunTool(args);
        ASSERT_EQ(0, r.status) << r.err;
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.LoadFile(out.c_str()));
        const tinyxml2::XMLElement* font = doc.RootElement()->FirstChildElement("defs")->FirstChildElement("font");
        ASSERT_NE(nullptr, font);
        const tinyxml2::XMLElement* face = font->FirstChildElement("font-face");
        Text::Expected<Text::Font> f = Text::Font::Open(c.font, c.big);
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(f->ascent(), face->IntAttribute("ascent"));
        EXPECT_EQ(f->ascent() + f->descent(), face->IntAttribute("units-per-em"));
        Text::Style st;
        // A height equal to the ascent lays the text out in the font's own units, so advances and
        // points compare with the file without scaling.
        st.height = f->ascent();
        Text::Options plain;
        // Each character must be drawn as itself, not read as part of an escape.
        plain.escapes = false;
        std::size_t count = 0;
        bool sawBig = false, sawArc = false;
        for (const tinyxml2::XMLElement* g = font->FirstChildElement("glyph"); g; g = g->NextSiblingElement("glyph")) {
            const std::string text = g->Attribute("unicode");
            Text::Expected<Text::Result> laid = Text::Layout(*f, text, st, plain);
            ASSERT_TRUE(laid.ok()) << text;
            ASSERT_EQ(1u, laid->glyphs.size()) << text;
            EXPECT_EQ(0u, laid->glyphs[0].missing) << text;
            EXPECT_NEAR(laid->glyphs[0].advance, g->DoubleAttribute("horiz-adv-x"), 1e-4) << text;
            // A UTF-8 lead byte of 0xE0 or more starts a character from U+0800 up, taken here as a
            // sign of the big font. The cast is needed because a signed char would be negative and
            // never pass.
            sawBig = sawBig || static_cast<unsigned char>(text[0]) >= 0xE0;
            sawArc = sawArc || !laid->arcs.empty() || !laid->circles.empty();
            const Text::Polylines got = GlyphPolylines(g->Attribute("d"));
            const Text::Polylines want = Text::FlattenPaths(Text::PathsOf(*laid), 1e-5);
            // A blank such as the space has no points on either side; both loops below then do
            // nothing.
            ASSERT_EQ(want.points.empty(), got.points.empty()) << text;
            for (const Text::Point& p : got.points) EXPECT_LE(DistanceTo(p, want), 0.002 + 1e-4) << text;
            // The glyph's segments become straight moves so that the DistanceTo for moves can
            // check the other direction. A dot becomes a move of no length, or it would be lost.
            std::vector<Move> chords;
            for (std::size_t i = 0; i + 1 < got.offsets.size(); ++i) {
                for (std::uint32_t k = got.offsets[i]; k + 1 < got.offsets[i + 1]; ++k) {
                    chords.push_back(Move{'L', got.points[k].x, got.points[k].y, got.points[k + 1].x,
                                          got.points[k + 1].y});
                }
                if (got.offsets[i + 1] - got.offsets[i] == 1) {
                    const Text::Point& q = got.points[got.offsets[i]];
                    chords.push_back(Move{'L', q.x, q.y, q.x, q.y});
                }
            }
            for (const Text::Point& p : want.points) EXPECT_LE(DistanceTo(p, chords), 0.002 + 1e-4) << text;
            ++count;
        }
        EXPECT_GE(count, c.glyphs);
        // Confirms that the cases test what they are meant to: big-font characters only where a
        // big font is given, and arcs only in the arc font.
        EXPECT_EQ(!c.big.empty(), sawBig);
        EXPECT_EQ(c.big.empty(), sawArc);
    }
    const RunResult bad = RunTool({"export-svg-font", "nosuchfont", "-o", dir.Path("x.svg")});
    EXPECT_EQ(1, bad.status);
    EXPECT_EQ(1u, bad.ErrLines().size());
    EXPECT_FALSE(FileExists(dir.Path("x.svg")));
}

}  // namespace
}  // namespace shxtool
