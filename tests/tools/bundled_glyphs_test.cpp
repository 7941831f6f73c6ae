// What drafting users expect of the bundled fonts: the degree, plus-minus and
// diameter signs, full stops on the baseline, the letters the Unicode font
// adds; and the converter choices that give them.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

const char* const kShapesFonts[] = {"linea", "serifa", "scripta", "fraktura"};

// The glyph geometry `render` writes for args (every number of every "line"
// path, in order), or the error.
std::string Drawn(const shxtest::TempDir& dir, std::vector<std::string> args) {
    const std::string out = dir.Path("drawn.svg");
    args.insert(args.begin(), "render");
    args.insert(args.end(), {"-H", "21", "-o", out});
    const RunResult r = RunTool(args);
    if (r.status != 0) return "error: " + r.err;
    SvgModel svg;
    std::string error;
    if (!ParseSvg(ReadFile(out), svg, error)) return "error: " + error;
    std::ostringstream s;
    for (const SvgShape* shape : svg.OfClass("line")) {
        s << shape->kind;
        for (const PathCommand& c : shape->commands) {
            s << ' ' << c.op;
            for (double v : c.values) s << ' ' << v;
        }
        for (const auto& kv : shape->numbers) s << ' ' << kv.first << '=' << kv.second;
        s << '\n';
    }
    return s.str();
}

// The box of one line of text measured at height 21, where a font unit is a drawing unit.
Box Measured(const std::vector<std::string>& fontArgs, const std::string& text) {
    std::vector<std::string> args = {"measure", "--json", "--measure", "strokes", "-H", "21"};
    args.insert(args.end(), fontArgs.begin(), fontArgs.end());
    args.push_back(text);
    const RunResult r = RunTool(args);
    Box box;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(MeasuredBox(r.out, "line 1", box)) << r.out;
    return box;
}

TEST(BundledGlyphs, EveryFontDrawsTheThreeDraftingSymbols) {
    shxtest::TempDir dir;
    struct Way {
        std::vector<std::string> font;
        std::vector<std::string> texts;
    };
    std::vector<Way> ways;
    // Through the general font object the dispatch sends U+00B0, U+00B1 and
    // U+2205 (and U+2300, which it treats as U+2205) to the symbol shapes.
    for (const char* f : kShapesFonts) ways.push_back({{"-f", f}, {"\u00B0", "\u00B1", "\u2205", "\u2300"}});
    ways.push_back({{"-f", "polyglot"}, {"\u00B0", "\u00B1", "\u2205", "\u2300"}});
    ways.push_back({{"-u", "polyglot"}, {"%%d", "%%p", "%%c", "\u00B0", "\u00B1", "\u2205", "\u2300"}});
    for (const Way& w : ways) {
        SCOPED_TRACE(w.font[0] + " " + w.font[1]);
        std::vector<std::string> args = w.font;
        args.push_back("?");
        const std::string fallback = Drawn(dir, args);
        ASSERT_EQ(fallback.find("error"), std::string::npos) << fallback;
        ASSERT_FALSE(fallback.empty());
        for (const std::string& t : w.texts) {
            args = w.font;
            args.push_back(t);
            const std::string drawn = Drawn(dir, args);
            EXPECT_FALSE(drawn.empty()) << t;
            EXPECT_NE(drawn, fallback) << t << " draws the question mark";
        }
    }
}

// A degree sign is a small ring set high: looked at as pixels, its ink is
// less than half the capitals tall, above their middle, and open in the
// centre (a filled block would be dark there).
TEST(BundledGlyphs, TheDegreeSignIsASmallRingSetHigh) {
    shxtest::TempDir dir;
    std::vector<std::vector<std::string>> fonts;
    for (const char* f : kShapesFonts) fonts.push_back({"-f", f});
    fonts.push_back({"-u", "polyglot"});
    for (const auto& font : fonts) {
        SCOPED_TRACE(font[1]);
        const std::string path = dir.Path(font[1] + ".svg");
        std::vector<std::string> args = {"render", "-H", "21", "-o", path, "--margin", "4", "\u00B0"};
        args.insert(args.begin() + 1, font.begin(), font.end());
        const RunResult r = RunTool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        SvgModel svg;
        std::string error;
        ASSERT_TRUE(ParseSvg(ReadFile(path), svg, error)) << error;
        Picture picture;
        ASSERT_TRUE(RenderSvg(path, picture, error)) << error;
        const PixelBox ink = picture.DarkBox();
        ASSERT_FALSE(ink.empty);
        double x, baseline, middle, capTop;
        ToPixels(svg, 0, 0, x, baseline);
        ToPixels(svg, 0, 10.5, x, middle);
        ToPixels(svg, 0, 21, x, capTop);
        EXPECT_LT(ink.maxY - ink.minY, (baseline - capTop) / 2);
        EXPECT_LT(ink.maxY, middle);
        const int cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
        EXPECT_EQ(picture.CountDark(cx - 1, cy - 1, cx + 1, cy + 1), 0) << "the ring is filled";
    }
}

// Drafting users type Ø for a diameter: every bundled font draws Ø and ø as
// its own O and o crossed by a stroke, without a warning. Looked at as
// pixels, the stroke crosses the letter's empty middle and reaches past its
// bowl above and below.
TEST(BundledGlyphs, SlashedOsAreTheFontsOwnLettersCrossedByAStroke) {
    shxtest::TempDir dir;
    std::vector<std::vector<std::string>> fonts;
    for (const char* f : kShapesFonts) fonts.push_back({"-f", f});
    fonts.push_back({"-u", "polyglot"});
    for (const auto& font : fonts) {
        const std::pair<std::string, std::string> pairs[] = {{"O", "\u00D8"}, {"o", "\u00F8"}};
        for (const auto& letters : pairs) {
            SCOPED_TRACE(font[1] + " " + letters.second);
            const Box plain = Measured(font, letters.first), slashed = Measured(font, letters.second);
            ASSERT_FALSE(plain.empty || slashed.empty);
            EXPECT_LT(slashed.minY, plain.minY - 1);
            EXPECT_GT(slashed.maxY, plain.maxY + 1);
            EXPECT_NEAR(slashed.minX, plain.minX - 1, 1.01);
            EXPECT_NEAR(slashed.maxX, plain.maxX + 1, 1.01);
            // The letter's own strokes are kept: the slashed one draws all of them and one more.
            std::vector<std::string> args = font;
            args.push_back(letters.first);
            std::string o = Drawn(dir, args);
            args.back() = letters.second;
            const std::string withStroke = Drawn(dir, args);
            ASSERT_EQ(o.back(), '\n');
            o.pop_back();
            EXPECT_EQ(withStroke.rfind(o, 0), 0u) << o << "\n" << withStroke;
            EXPECT_GT(withStroke.size(), o.size() + 4) << "one stroke more";

            // Rendered alone, the slashed letter's middle has ink the plain
            // letter's has not: the stroke crosses it.
            int darkIn[2] = {0, 0};
            const double midX = (plain.minX + plain.maxX) / 2, midY = (plain.minY + plain.maxY) / 2;
            for (const std::string& t : {letters.first, letters.second}) {
                const std::string path = dir.Path("letter.svg");
                std::vector<std::string> render = {"render", "--strict", "-H", "21", "--margin", "4", "-o", path, t};
                render.insert(render.begin() + 1, font.begin(), font.end());
                const RunResult r = RunTool(render);
                ASSERT_EQ(r.status, 0) << r.err;
                EXPECT_EQ(r.err, "") << "no character falls back to the question mark";
                SvgModel svg;
                std::string error;
                ASSERT_TRUE(ParseSvg(ReadFile(path), svg, error)) << error;
                Picture picture;
                ASSERT_TRUE(RenderSvg(path, picture, error)) << error;
                double px, py;
                ToPixels(svg, midX, midY, px, py);
                const int cx = static_cast<int>(px), cy = static_cast<int>(py);
                darkIn[t == letters.first ? 0 : 1] = picture.CountDark(cx - 2, cy - 2, cx + 2, cy + 2);
            }
            EXPECT_GT(darkIn[1], darkIn[0] + 3) << "no stroke crosses the middle";
        }
    }
}

// "0.5" must not read "0·5": full stops, commas and colons end on the baseline.
TEST(BundledGlyphs, StopsSitOnTheBaseline) {
    std::vector<std::vector<std::string>> fonts;
    for (const char* f : kShapesFonts) fonts.push_back({"-f", f});
    fonts.push_back({"-f", "polyglot"});
    fonts.push_back({"-u", "polyglot"});
    for (const auto& font : fonts) {
        for (const char* stop : {".", ":", ";", ","}) {
            SCOPED_TRACE(font[0] + " " + font[1] + " " + stop);
            const Box b = Measured(font, stop);
            ASSERT_FALSE(b.empty);
            if (stop[0] == '.' || stop[0] == ':') {
                EXPECT_NEAR(b.minY, 0.0, 1e-9);
            } else {
                EXPECT_LT(b.minY, 0.0);  // the tail goes below
                EXPECT_GT(b.minY, -7.0);
            }
            EXPECT_LT(b.maxY, 16.0);
        }
    }
}

TEST(BundledGlyphs, TheUnicodeFontHasFinalSigmaAndYo) {
    const std::vector<std::string> poly = {"-u", "polyglot"};
    const Box fallback = Measured(poly, "?");
    // Ё and ё are Е and е with two dots above.
    const struct {
        const char* base;
        const char* dotted;
    } pairs[] = {{"\u0415", "\u0401"}, {"\u0435", "\u0451"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.dotted);
        const Box base = Measured(poly, p.base);
        const Box dotted = Measured(poly, p.dotted);
        EXPECT_DOUBLE_EQ(dotted.minY, base.minY);
        EXPECT_GE(dotted.maxY, base.maxY + 2);
        EXPECT_LE(dotted.maxY, base.maxY + 5);
        EXPECT_LE(dotted.maxX, base.maxX);
        EXPECT_GE(dotted.minX, base.minX);
    }
    // ς: as high as σ, with a tail below the baseline.
    const Box sigma = Measured(poly, "\u03C3");
    const Box final = Measured(poly, "\u03C2");
    EXPECT_NE(final.maxX, fallback.maxX);
    EXPECT_LT(final.minY, -3.0);
    EXPECT_NEAR(final.maxY, sigma.maxY, 1.0);
}

// A JHF record: number, pair count, the pairs as letters offset from 'R'.
std::string Record(int number, const std::string& pairs) {
    char head[16];
    std::snprintf(head, sizeof head, "%5d%3d", number, static_cast<int>(pairs.size() / 2));
    return head + pairs + "\n";
}

// 96 records in ASCII order: 'A' a caret on the baseline, the others blank,
// and record 96 as given.
shxtest::Bytes Jhf96(const std::string& last) {
    std::string jhf;
    for (int i = 0; i < 95; ++i) jhf += i == 33 ? Record(501, "JZM[RFW[") : Record(699, "JZ");
    jhf += last;
    return shxtest::Bytes(jhf.begin(), jhf.end());
}

const std::string kRing = Record(718, "KYQFOGNINKOMQNSNUMVKVIUGSFQF");
// What the sets made for ASCII alone hold as record 96: a block filled by a zigzag.
const std::string kBlock = Record(12345, "JZJFJ[K[KFLFL[M[MFNFN[");
// Closed but as tall as the capitals.
const std::string kFrame = Record(12345, "JZJFJ[Z[ZFJF");

TEST(BundledGlyphs, DegreeMapTakesOnlyARing) {
    shxtest::TempDir dir;
    const std::string block = dir.Write("block.jhf", Jhf96(kBlock));
    const std::string ring = dir.Write("ring.jhf", Jhf96(kRing));
    std::vector<std::string> refused = {block, dir.Write("frame.jhf", Jhf96(kFrame))};
    if (FileExists(std::string(SHX_HERSHEY_DIR) + "/futural.jhf")) {
        refused.push_back(std::string(SHX_HERSHEY_DIR) + "/futural.jhf");
    }
    for (const std::string& jhf : refused) {
        const RunResult r = RunTool({"convert-hershey", jhf + ":ascii+degree", "-o", dir.Path("x.shx")});
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find(jhf + ":96: record 96 is not a small ring"), std::string::npos) << r.err;
        EXPECT_FALSE(FileExists(dir.Path("x.shx")));
    }
    const RunResult ok = RunTool({"convert-hershey", ring + ":ascii+degree", "-o", dir.Path("ring.shx")});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.err.find("with 96 characters"), std::string::npos) << ok.err;
}

// --compose adds what no source gives and nothing else: a source's own
// symbol stays, the final sigma needs a sigma, Ё and ё need Е and е, Ø and ø
// O and o.
TEST(BundledGlyphs, ComposeFillsOnlyTheGaps) {
    shxtest::TempDir dir;
    const std::string block = dir.Write("block.jhf", Jhf96(kBlock));
    const std::string ring = dir.Write("ring.jhf", Jhf96(kRing));
    const struct {
        std::vector<std::string> args;
        const char* summary;
    } cases[] = {
        {{block + ":ascii"}, "shapes font with 100 characters"},        // 95 + the three symbols, Ø and ø
        {{ring + ":ascii+degree"}, "shapes font with 100 characters"},  // its own ring stays
        {{"--unicode", block + ":ascii"}, "Unicode font with 101 characters"},  // and U+2300
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"convert-hershey", "--compose", "-o", dir.Path("c.shx")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(c.summary), std::string::npos) << c.args.back() << ": " << r.err;
    }
    // The ring given by the source is the one drawn, not the composed one.
    ASSERT_EQ(RunTool({"convert-hershey", ring + ":ascii+degree", "-o", dir.Path("plain.shx")}).status, 0);
    ASSERT_EQ(RunTool({"convert-hershey", "--compose", ring + ":ascii+degree", "-o", dir.Path("c.shx")}).status, 0);
    EXPECT_EQ(Drawn(dir, {"-f", dir.Path("plain.shx"), "\u00B0"}), Drawn(dir, {"-f", dir.Path("c.shx"), "\u00B0"}));
}

}  // namespace
}  // namespace shxtool
