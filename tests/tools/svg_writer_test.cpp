// One SVG writer and one placement: the tool's SVG, the C++ writer's and the
// C API's are the same bytes for the same text and placement, whatever the
// justification and mirroring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <shx/output.h>
#include <shx/shx_c.h>
#include <shx/text.h>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace Text = Vorn::SHX::Text;

// Each row states its placement twice, once as options for the tool and once as a style for the
// library; the two must be kept in step by hand, since the byte comparison is what shows a
// mismatch.
struct SvgCase {
    const char* what;
    std::string font;               // empty: the bundled default
    std::vector<std::string> lines;
    double height, rotation, margin, stroke, scale;
    const char* units;              // the tool's --units
    const char* color;
    const char* background;         // "none" for none
    std::vector<std::string> placement;  // more of the tool's options
    Text::Style style;                   // the same placement for the library, height and rotation aside
};

// Height and rotation stay at their defaults here, because the test loop sets both from the case.
Text::Style Aligned(Text::HAlign h, Text::VAlign v = Text::VAlign::kBaseline) {
    Text::Style s;
    s.halign = h;
    s.valign = v;
    return s;
}

Text::Style Mirrored(bool backward, bool upsideDown, Text::HAlign h = Text::HAlign::kLeft) {
    Text::Style s;
    s.backward = backward;
    s.upside_down = upsideDown;
    s.halign = h;
    return s;
}

// The points must repeat the numbers in the case's --at and --to: {1, 2} and {41, 32} stand beside
// "--at=1,2" and "41,32".
Text::Style Between(Text::HAlign h, Text::Point from, Text::Point to) {
    Text::Style s;
    s.halign = h;
    s.position = from;
    s.second = to;
    return s;
}

// The C API's document for the layout of the same text and style.
std::string CSvg(const std::string& fontPath, const std::string& text, const Text::Style& s,
                 const shx_svg_options& options) {
    // The checks here are EXPECT and not ASSERT because gtest's fatal assertions can only be used
    // in functions that return void.
    shx_font* font = nullptr;
    EXPECT_EQ(shx_font_open(fontPath.c_str(), nullptr, &font), SHX_OK) << shx_last_error_message();
    shx_style style;
    // The initialiser comes first so that a field not copied below keeps the C API's own default.
    shx_style_init(&style);
    style.height = s.height;
    style.rotation = s.rotation;
    style.backward = s.backward;
    style.upside_down = s.upside_down;
    // The enumerators cross over by their numeric value, so the C API has to number its alignments
    // as the C++ enums do.
    style.halign = static_cast<int>(s.halign);
    style.valign = static_cast<int>(s.valign);
    style.x = s.position.x;
    style.y = s.position.y;
    style.x2 = s.second.x;
    style.y2 = s.second.y;
    shx_layout* layout = nullptr;
    EXPECT_EQ(shx_layout_utf8(font, text.data(), text.size(), &style, nullptr, &layout), SHX_OK);
    char* svg = nullptr;
    size_t length = 0;
    EXPECT_EQ(shx_layout_svg(layout, &options, &svg, &length), SHX_OK) << shx_last_error_message();
    // The copy is made before the buffer goes back to the library, and it uses the reported length
    // so that the comparison covers exactly the bytes the call delivered.
    std::string out(svg != nullptr ? svg : "", length);
    // The SVG string, the layout and the font are released in the reverse of the order in which
    // they were made.
    shx_string_free(svg);
    shx_layout_destroy(layout);
    shx_font_destroy(font);
    return out;
}

// The library's document is the middle term: the tool's file is compared with it, then the C API's
// string, so a failure shows which of the two departs from it.
TEST(OneSvgWriterTest, TheToolTheLibraryAndTheCApiWriteTheSameBytes) {
    shxtest::TempDir dir;
    const std::string arcs = dir.Write("arcs.shx", ArcShapesFont());
    const std::string uni = dir.Write("uni.shx", SmallUnifont());
    const std::string linea = BundledFont("linea.shx");
    // The first three rows leave the placement at its defaults and vary font kind, units, colours
    // and rotation; the rest add mirroring, alignment and two-point fitting.
    const std::vector<SvgCase> cases = {
        {"one line of strokes", linea, {"Hello, 42"}, 10, 0, 2.5, 0.8, 4, "px", "#000000", "none", {}, {}},
        {"rotated lines of arcs and circles, in mm on a background", arcs, {"AB", "BA B"}, 7.5, 30, 1, 0.3, 1.5,
         "mm", "#102030", "#ffeedd", {}, {}},
        {"a Unicode font, three lines, in inches", uni, {"AB", "", "BA"}, 3, -12.5, 0, 0.2, 0.25, "in", "#00ff00",
         "none", {}, {}},
        // Upside down, the whole block is mirrored across the first baseline:
        // its lines follow each other upwards, in the tool as in the library.
        {"upside-down lines", linea, {"Upside", "down", "text"}, 5, 20, 1, 0.4, 2, "px", "#000000", "none",
         {"--upside-down"}, Mirrored(false, true)},
        {"backward and upside-down lines, centred", arcs, {"AB", "BAB"}, 5, 0, 1, 0.4, 2, "px", "#000000", "none",
         {"--backward", "--upside-down", "--align", "center"}, Mirrored(true, true, Text::HAlign::kCenter)},
        {"middle-centred rotated lines", linea, {"Note:", "centred and", "rotated"}, 4, 35, 1, 0.3, 3, "px",
         "#000000", "none", {"--align", "middle-center"}, Aligned(Text::HAlign::kCenter, Text::VAlign::kMiddle)},
        {"top-right lines", uni, {"AB", "B"}, 6, 0, 1, 0.3, 3, "px", "#000000", "none", {"--align", "top-right"},
         Aligned(Text::HAlign::kRight, Text::VAlign::kTop)},
        {"bottom-left lines", linea, {"gy", "jq"}, 6, 0, 1, 0.3, 3, "px", "#000000", "none",
         {"--align", "bottom_left"}, Aligned(Text::HAlign::kLeft, Text::VAlign::kBottom)},
        {"middle lines", linea, {"M", "MMM"}, 6, 0, 1, 0.3, 3, "px", "#000000", "none", {"--align", "middle"},
         Aligned(Text::HAlign::kMiddle)},
        {"aligned lines between two points", linea, {"wide line", "short"}, 6, 0, 1, 0.3, 3, "px", "#000000",
         "none", {"--align", "aligned", "--at=1,2", "--to", "41,32"},
         Between(Text::HAlign::kAligned, {1, 2}, {41, 32})},
        {"fitted lines between two points", arcs, {"AB", "ABBA"}, 6, 0, 1, 0.3, 3, "px", "#000000", "none",
         {"--align", "fit", "--at=-10,0", "--to", "30,0"}, Between(Text::HAlign::kFit, {-10, 0}, {30, 0})},
    };
    for (const SvgCase& c : cases) {
        std::string text;
        // The library takes one string where the tool takes one argument per line, so {"AB", "",
        // "BA"} becomes "AB\n\nBA" and the empty middle line survives in both forms.
        for (std::size_t i = 0; i < c.lines.size(); ++i) text += (i ? "\n" : "") + c.lines[i];
        const std::string path = dir.Path("tool.svg");
        // std::to_string writes six decimals, so 0.25 goes out as "0.250000" and reads back as the
        // same double. A case value that needs more decimals would reach the tool rounded and the
        // library unrounded, and the bytes could differ for that reason alone.
        std::vector<std::string> args = {"render", "--font", c.font, "-H", std::to_string(c.height),
                                         "--rotation", std::to_string(c.rotation), "--margin",
                                         std::to_string(c.margin), "--stroke-width", std::to_string(c.stroke),
                                         "--scale", std::to_string(c.scale), "--units", c.units, "--color", c.color,
                                         "--background", c.background, "--measure", "strokes", "-o", path};
        // This replaces "--font" by position, so the option has to stay second in the list,
        // directly before the font's path.
        if (std::string(c.font).find("uni.shx") != std::string::npos) args[1] = "--unifont";
        args.insert(args.end(), c.placement.begin(), c.placement.end());
        args.insert(args.end(), c.lines.begin(), c.lines.end());
        const RunResult r = RunTool(args);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        const std::string tool = ReadFile(path);

        Text::Expected<Text::Font> font = Text::Font::Open(c.font);
        ASSERT_TRUE(font) << font.error().message;
        // The case is const, so the style is copied before height and rotation are added; the same
        // completed style later goes to the C API.
        Text::Style style = c.style;
        style.height = c.height;
        style.rotation = c.rotation;
        Text::Expected<Text::Result> laid = Text::Layout(*font, text, style);
        ASSERT_TRUE(laid) << laid.error().message;
        Text::SvgOptions o;
        o.margin = c.margin;
        o.stroke_width = c.stroke;
        o.scale = c.scale;
        // "px" and "none" are spellings for the command line; the library gets an empty string for
        // each, while "mm" or "#ffeedd" passes unchanged.
        o.unit = std::string(c.units) == "px" ? "" : c.units;
        o.color = c.color;
        o.background = std::string(c.background) == "none" ? "" : c.background;
        // The tool is given no title option, so its output is expected to match a document titled
        // with the joined lines.
        o.title = text;
        const std::string library = Text::SvgDocument(*laid, o);
        EXPECT_EQ(library, tool) << c.what;

        shx_svg_options co;
        shx_svg_options_init(&co);
        co.margin = o.margin;
        co.stroke_width = o.stroke_width;
        co.scale = o.scale;
        // The C options only point at the characters held by o, which therefore must stay alive
        // and unchanged until CSvg has returned.
        co.unit = o.unit.c_str();
        co.color = o.color.c_str();
        co.background = o.background.c_str();
        co.title = o.title.c_str();
        EXPECT_EQ(CSvg(c.font, text, style, co), library) << c.what;
    }
}

// The text layer's shared scenario, written as SVG: the tool, the C++ writer
// and the C API give the committed bytes, which the Python package (and the
// WebAssembly module) are held to as well.
TEST(OneSvgWriterTest, TheSharedScenarioGivesTheCommittedSvg) {
    const std::string golden = std::string(SHX_FONTS_DIR) + "/../tests/text/golden/centred_rotated.svg";
    // C2 B0 is the degree sign in UTF-8. A hex escape takes in every hex digit that follows it, so
    // text starting with a digit or a letter from A to F could not stand directly after \xB0 in
    // the same literal.
    const std::string text = "Angle 45\xC2\xB0\nRadius 12.5";
    shxtest::TempDir dir;
    // Units, colour and background are left out here and in both option structs below, so this
    // test also holds the three sets of defaults together.
    const RunResult r = RunTool({"render", "-f", "linea", "-H", "2.5", "-r", "30", "--align", "middle-center",
                                 "--at=10,5", "--measure", "strokes", "--margin", "0.5", "--stroke-width", "0.2",
                                 "--scale", "10", "-o", dir.Path("tool.svg"), "Angle 45\xC2\xB0", "Radius 12.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tool = ReadFile(dir.Path("tool.svg"));

    Text::Style style;
    style.height = 2.5;
    style.rotation = 30;
    style.halign = Text::HAlign::kCenter;
    style.valign = Text::VAlign::kMiddle;
    style.position = {10, 5};
    // The font is opened by its bundled name here and by its path for the C API, and both have to
    // lead to the same glyphs.
    Text::Expected<Text::Font> font = Text::Font::OpenBundled("linea");
    ASSERT_TRUE(font);
    Text::Expected<Text::Result> laid = Text::Layout(*font, text, style);
    ASSERT_TRUE(laid);
    Text::SvgOptions o;
    o.margin = 0.5;
    o.stroke_width = 0.2;
    o.scale = 10;
    o.title = text;
    const std::string library = Text::SvgDocument(*laid, o);
    EXPECT_EQ(library, tool);
    shx_svg_options co;
    shx_svg_options_init(&co);
    co.margin = 0.5;
    co.stroke_width = 0.2;
    co.scale = 10;
    co.title = text.c_str();
    EXPECT_EQ(CSvg(BundledFont("linea.shx"), text, style, co), library);
    if (std::getenv("SHX_UPDATE_GOLDEN") != nullptr) {
        // The stream is a temporary, closed at the end of this statement, so the read below sees
        // the complete new file. The comparisons above do not stop the test, but a run that
        // rewrites the golden still fails if they did.
        std::ofstream(golden, std::ios::binary) << library;
    }
    EXPECT_EQ(ReadFile(golden), library) << "SHX_UPDATE_GOLDEN=1 writes " << golden << " anew";
}

}  // namespace
}  // namespace shxtool
