// shx info on the bundled fonts and on fixture fonts of all three kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

using shxtest::Program;

// Returns the value as its raw JSON text, so strings keep their quotes and the tests expect
// "\"shapes\"" but a bare 100 or null. The search takes the first match of the key, at whatever
// depth it stands. A key that is not there gives a marker text that equals no expected value.
std::string JsonField(const std::string& json, const std::string& key) {
    const std::size_t k = json.find("\"" + key + "\": ");
    if (k == std::string::npos) return "<missing>";
    // The 4 covers the two quotes, the colon and the space: for "kind" the value starts 8
    // characters after the key's opening quote.
    const std::size_t from = k + key.size() + 4;
    std::size_t to = from;
    // An array runs to the end of its line, because a nested one such as [[32, 32], [63, 63]] has
    // commas and brackets inside that cannot mark its end. It therefore has to be printed on a
    // single line; the comma before the next field is cut off.
    if (json[from] == '[') {
        to = json.find('\n', from);
        if (json[to - 1] == ',') --to;
    } else if (json[from] == '"') {
        // From here on, to stands one past a quote, so to - 2 is the character before that quote.
        // A backslash there means the quote is escaped, and the scan goes on to the next one.
        to = json.find('"', from + 1) + 1;
        while (json[to - 2] == '\\') to = json.find('"', to) + 1;
    } else {
        to = json.find_first_of(",\n}", from);
    }
    return json.substr(from, to - from);
}

TEST(InfoTest, DescribesEveryBundledFontWithTheHersheyAcknowledgement) {
    const struct {
        const char* file;
        const char* kind;
        const char* characters;
        const char* descent;
    } fonts[] = {
        {"linea.shx", "\"shapes\"", "100", "7"},      {"serifa.shx", "\"shapes\"", "100", "7"},
        {"scripta.shx", "\"shapes\"", "100", "12"},   {"fraktura.shx", "\"shapes\"", "100", "7"},
        {"polyglot.shx", "\"unifont\"", "216", "7"},
    };
    for (const auto& f : fonts) {
        const RunResult r = RunTool({"info", "--json", BundledFont(f.file)});
        // ASSERT ends the whole test when a font cannot be described, as there is no use in
        // reading fields from a failed run; the EXPECT lines below let the other fields and fonts
        // still be checked.
        ASSERT_EQ(r.status, 0) << f.file << ": " << r.err;
        EXPECT_EQ(JsonField(r.out, "kind"), f.kind) << f.file;
        EXPECT_EQ(JsonField(r.out, "characters"), f.characters) << f.file;
        EXPECT_EQ(JsonField(r.out, "ascent"), "21") << f.file;
        EXPECT_EQ(JsonField(r.out, "descent"), f.descent) << f.file;
        EXPECT_EQ(JsonField(r.out, "loadable"), "true") << f.file;
        EXPECT_NE(JsonField(r.out, "acknowledgement").find("Dr. A. V. Hershey"), std::string::npos) << f.file;

        // The text form names the font by its bundled name alone, too.
        const std::string name = std::string(f.file).substr(0, std::string(f.file).find('.'));
        const RunResult text = RunTool({"info", name});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_NE(text.out.find("James Hurt"), std::string::npos) << f.file;
        EXPECT_NE(text.out.find("from the Hershey fonts"), std::string::npos) << f.file;
        // Every bundled font covers printable ASCII and draws as stored.
        EXPECT_NE(text.out.find("coverage:        "), std::string::npos) << f.file;
        EXPECT_NE(text.out.find("U+0020-U+007E"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("loads:           yes"), std::string::npos) << text.out;
        EXPECT_EQ(JsonField(r.out, "damaged"), "null") << f.file;
    }
    const RunResult poly = RunTool({"info", "--json", "polyglot"});
    // The JSON gives codes in decimal where the text form has hexadecimal: 32 is the U+0020 that
    // opens the range checked above.
    EXPECT_EQ(JsonField(poly.out, "lowestCode"), "32");
    EXPECT_EQ(JsonField(poly.out, "highestCode"), "8960");  // U+2300, the diameter sign
    EXPECT_EQ(JsonField(poly.out, "encoding"), "0");
}

TEST(InfoTest, DescribesFixtureFontsOfAllThreeKinds) {
    shxtest::TempDir dir;
    // The file name is part of the input: the same SmallBigFont() bytes are expected to give
    // encodingClass 1 as nippa1.shx and 0 as other.shx. The expected values are raw JSON text, as
    // JsonField returns it.
    struct Case {
        std::string file;
        shxtest::Bytes bytes;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    shxtest::UnifontRecipe collection;
    // Code 0 carries the font's own data and is not counted as a character: lowestCode is expected
    // to be 20013, which is 0x4E2D. The data must come back as ascent 8, encoding 2 and type 7.
    collection.glyphs = {{0, "shapes", shxtest::UnifontInfo(8, 2, 0, 2, 7)},
                         {0x4E2D, "", Program().Down().Vec(2, 0).End()}};
    shxtest::ShapesFontRecipe old;
    old.version = "1.0";
    // The three characters expected are 'A' (65), 127 and the copy at 256; code 0 is again left
    // out of the count.
    old.glyphs = {
        {0, "old", shxtest::ShapesInfo(9, 1)}, {127, "", Program().Down().Vec(1, 0).End()}, {'A', "", Program().End()}};
    shxtest::ShapesFontRecipe shapeFile;
    // With no glyph at code 0 there is no font info, so the font is expected not to be loadable,
    // yet info must still exit with 0 and describe it.
    shapeFile.firstCode = 1;
    shapeFile.glyphs = {{5, "", Program().Down().Vec(1, 0).End()}};
    // Under the Japanese class, coverage is in Unicode values, not the font's own codes: 21782
    // (U+5516) is the glyph stored as 0x88A0, the 34976 that other.shx reports as its highestCode.
    const Case cases[] = {
        {"arcs.shx",
         ArcShapesFont(),
         {{"kind", "\"shapes\""},
          {"version", "\"1.1\""},
          {"characters", "6"},
          {"ascent", "10"},
          {"descent", "3"},
          {"name", "\"arc fixture\""},
          {"lowestCode", "32"},
          {"highestCode", "83"},
          {"firstCode", "0"},
          {"lastCode", "127"},
          {"coverage", "[[32, 32], [63, 63], [65, 65], [68, 68], [79, 79], [83, 83]]"},
          {"damaged", "null"},
          {"acknowledgement", "null"}}},
        // Version 1.0 fonts get code 256 copied from 127.
        {"old.shx",
         shxtest::BuildShapesFont(old),
         {{"version", "\"1.0\""}, {"characters", "3"}, {"highestCode", "256"}, {"lastCode", "256"}}},
        // Codes that do not start at 0: a shape file, not a text font.
        {"symbols.shx",
         shxtest::BuildShapesFont(shapeFile),
         {{"characters", "1"}, {"hasFontInfo", "false"}, {"loadable", "false"}}},
        {"uni.shx",
         SmallUnifont(),
         {{"kind", "\"unifont\""},
          {"ascent", "10"},
          {"descent", "3"},
          {"encoding", "0"},
          {"type", "0"},
          {"characters", "9"}}},
        {"collection.shx",
         shxtest::BuildUnifont(collection),
         {{"encoding", "2"}, {"type", "7"}, {"ascent", "8"}, {"lowestCode", "20013"}, {"loadable", "true"}}},
        {"nippa1.shx",
         SmallBigFont(),
         {{"kind", "\"bigfont\""},
          {"ascent", "10"},
          {"descent", "3"},
          {"encodingClass", "1"},
          {"encodingClassName", "\"Japanese\""},
          {"characters", "6"},
          {"indexSize", "15"},
          {"storedName", "\"nippa1.shx\""},
          // Its double-byte glyphs reached through the Japanese code page; the
          // one with an invalid byte makes the font damaged.
          {"coverage", "[[63, 63], [65, 65], [12354, 12354], [20124, 20124], [21782, 21782]]"},
          {"damaged", "\"1 glyph does not draw as stored (first 0x82A2: it holds the invalid command byte 15)\""}}},
        {"other.shx", SmallBigFont(), {{"encodingClass", "0"}, {"highestCode", "34976"}}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.file, c.bytes);
        const RunResult r = RunTool({"info", "--json", path});
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        for (const auto& kv : c.fields) EXPECT_EQ(JsonField(r.out, kv.first), kv.second) << c.file << " " << kv.first;
        EXPECT_EQ(JsonField(r.out, "fileSize"), std::to_string(c.bytes.size())) << c.file;
        const RunResult text = RunTool({"info", path});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_NE(text.out.find("kind:"), std::string::npos);
        // The text form drops the label altogether when a font has no acknowledgement, while the
        // JSON keeps the field as null.
        EXPECT_EQ(text.out.find("acknowledgement"), std::string::npos) << c.file;
    }
}

// The ranges "U+XXXX" and "U+XXXX-U+YYYY" written in text, as JSON pairs.
std::string RangesOf(const std::string& text) {
    // The result is spelled exactly like the tool's JSON so that the two compare as strings:
    // "U+0041-U+0043, U+0050" becomes "[[65, 67], [80, 80]]".
    std::string json = "[";
    for (std::size_t at = text.find("U+"); at != std::string::npos; at = text.find("U+", at)) {
        // Six characters hold the longest code, 10FFFF. For a shorter one stoul stops at the first
        // character that is no hex digit, so "0020-U" reads as 32.
        const unsigned first = static_cast<unsigned>(std::stoul(text.substr(at + 2, 6), nullptr, 16));
        unsigned last = first;
        at = text.find_first_not_of("0123456789ABCDEF", at + 2);
        // Some character must follow the last code, because compare throws when at is npos; the
        // newline the test below adds to each line sees to that.
        if (text.compare(at, 3, "-U+") == 0) {
            last = static_cast<unsigned>(std::stoul(text.substr(at + 3, 6), nullptr, 16));
            // Moving past the second code keeps the next search from taking it for a range of its
            // own.
            at = text.find_first_not_of("0123456789ABCDEF", at + 3);
        }
        json += (json.size() > 1 ? ", [" : "[") + std::to_string(first) + ", " + std::to_string(last) + "]";
    }
    return json + "]";
}

// A big font covers thousands of ranges: info sums them up in a few lines no
// wider than 100 characters; --coverage lists every range, wrapped, and the
// JSON holds them all as numbers.
TEST(InfoTest, ALongCoverageIsSummedUpAndListedInFullOnRequest) {
    const RunResult json = RunTool({"info", "--json", "nippa1"});
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string all = JsonField(json.out, "coverage");
    // The outer bracket is taken off: "[[32, 32], [63, 63]]" has three opening brackets and two
    // ranges.
    const std::size_t ranges = static_cast<std::size_t>(std::count(all.begin(), all.end(), '[')) - 1;
    ASSERT_GT(ranges, 1000u);
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "--coverage" : "summary");
        std::vector<std::string> args = {"info", "nippa1"};
        if (full) args.push_back("--coverage");
        const RunResult r = RunTool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string coverage;
        bool in = false;
        std::size_t lines = 0;
        std::istringstream out(r.out);
        for (std::string line; std::getline(out, line);) {
            EXPECT_LE(line.size(), 100u) << line.substr(0, 120);
            // The block opens at its label and goes on over lines that start with a space; the
            // next line that does not, an empty one included, closes it.
            if (line.compare(0, 9, "coverage:") == 0) in = true;
            else if (in && line.compare(0, 1, " ") != 0) in = false;
            if (!in) continue;
            coverage += line + "\n";
            ++lines;
        }
        EXPECT_NE(coverage.find(JsonField(json.out, "characters") + " characters in " + std::to_string(ranges) +
                                " ranges"),
                  std::string::npos)
            << coverage.substr(0, 200);
        if (full) {
            // String equality also demands the same order and the same merging of neighbours in
            // both forms, not just the same characters.
            EXPECT_EQ(RangesOf(coverage), all);
        } else {
            EXPECT_LE(lines, 5u);
            EXPECT_NE(coverage.find("--coverage lists them all"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace shxtool
