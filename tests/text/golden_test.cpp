// The shared scenarios, compared with the golden geometry that the C and
// Python tests read too: a two-line, centred, rotated text with a degree
// sign in a bundled font, and a justified paragraph of Latin and Japanese
// text wrapped at a width.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "text/text_fixture.h"

#ifndef SHX_TEXT_GOLDEN_DIR
#error "SHX_TEXT_GOLDEN_DIR names the folder of the golden files"
#endif

namespace shxtest {
namespace {

// Each golden file is both input and expected output: it is read for its scenario and its records,
// and rewritten in place when SHX_UPDATE_GOLDEN is set.
const std::string kGolden = std::string(SHX_TEXT_GOLDEN_DIR) + "/centred_rotated.txt";
const std::string kParagraphGolden = std::string(SHX_TEXT_GOLDEN_DIR) + "/paragraph_justified.txt";

// One golden file after parsing. The header keeps the scenario's rows as raw text beside the
// parsed fields, so that an update can write them back unchanged.
struct Scenario {
    std::string font;
    std::string big;
    text::Paragraph paragraph;
    std::vector<std::string> lines;
    text::Style style;
    std::vector<std::string> header;   // the scenario's rows, as read
    std::vector<std::string> records;  // everything after the scenario, as read
};

// A name not listed here falls back to left without a failure.
text::HAlign HAlignNamed(const std::string& n) {
    return n == "center" ? text::HAlign::kCenter : n == "right" ? text::HAlign::kRight : text::HAlign::kLeft;
}
text::VAlign VAlignNamed(const std::string& n) {
    return n == "middle" ? text::VAlign::kMiddle : n == "top" ? text::VAlign::kTop : text::VAlign::kBaseline;
}

// The first word of a row decides where the row goes; rows with an unknown key become records in
// file order, and blank rows are dropped. A file that cannot be opened fails the expectation but
// still returns an empty scenario, which the callers stop at by asserting the number of lines.
Scenario Read(const std::string& path = kGolden) {
    Scenario s;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream words(row);
        std::string key;
        words >> key;
        // Keep this list in step with the branches below: a key parsed there but absent here would
        // be missing from the header, and so lost when the golden file is rewritten.
        const bool scenario = key == "font" || key == "big" || key == "line" || key == "height" ||
                              key == "rotation" || key == "halign" || key == "valign" || key == "position" ||
                              key == "width" || key == "align";
        if (scenario) s.header.push_back(row);
        if (key == "font") {
            words >> s.font;
        } else if (key == "big") {
            words >> s.big;
        } else if (key == "width") {
            words >> s.paragraph.width;
        } else if (key == "align") {
            std::string n;
            words >> n;
            s.paragraph.align = n == "justify" ? text::ParagraphAlign::kJustify : text::ParagraphAlign::kLeft;
        } else if (key == "line") {
            // Skips the four letters of the key and one space. The rest is taken whole, because
            // reading it by words would lose the spaces inside the text. The row must have that
            // space, since substr throws when it starts beyond the end.
            s.lines.push_back(row.substr(5));
        } else if (key == "height") {
            words >> s.style.height;
        } else if (key == "rotation") {
            words >> s.style.rotation;
        } else if (key == "halign") {
            std::string n;
            words >> n;
            s.style.halign = HAlignNamed(n);
        } else if (key == "valign") {
            std::string n;
            words >> n;
            s.style.valign = VAlignNamed(n);
        } else if (key == "position") {
            words >> s.style.position.x >> s.style.position.y;
        } else if (!key.empty() && !scenario) {
            s.records.push_back(row);
        }
    }
    return s;
}

// Seventeen significant digits bring a double back exactly when it is read again. The longest such
// number takes 24 characters, so the buffer has room.
std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string BoxText(const text::Box& b) {
    return Num(b.min_x) + " " + Num(b.min_y) + " " + Num(b.max_x) + " " + Num(b.max_y);
}

// The order of the rows is part of the golden format, because the tests compare them by index. An
// empty result still gives the last three rows.
std::vector<std::string> Records(const text::Result& r) {
    std::vector<std::string> out;
    for (const text::Segment& s : r.segments) {
        out.push_back("segment " + Num(s.from.x) + " " + Num(s.from.y) + " " + Num(s.to.x) + " " + Num(s.to.y));
    }
    for (const text::Arc& a : r.arcs) {
        out.push_back("arc " + Num(a.centre.x) + " " + Num(a.centre.y) + " " + Num(a.radius) + " " + Num(a.start) +
                      " " + Num(a.end) + " " + Num(a.axis_x.x) + " " + Num(a.axis_x.y) + " " + Num(a.axis_y.x) + " " +
                      Num(a.axis_y.y));
    }
    for (const text::Circle& c : r.circles) {
        out.push_back("circle " + Num(c.centre.x) + " " + Num(c.centre.y) + " " + Num(c.radius) + " " +
                      Num(c.axis_x.x) + " " + Num(c.axis_x.y) + " " + Num(c.axis_y.x) + " " + Num(c.axis_y.y));
    }
    for (const text::Glyph& g : r.glyphs) {
        std::ostringstream o;
        o << "glyph " << g.code << " " << g.line << " " << g.first_segment << " " << g.segment_count << " "
          << g.first_arc << " " << g.arc_count << " " << g.first_circle << " " << g.circle_count << " " << g.missing;
        out.push_back(o.str());
    }
    out.push_back("ink " + BoxText(r.ink));
    out.push_back("advance_box " + BoxText(r.advance_box));
    out.push_back("advance " + Num(r.advance));
    return out;
}

// Two records agree: the same words, numbers within 1e-9.
bool Agree(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string u, v;
    while (true) {
        // Both streams advance on every turn, so a record with an extra word at its end is a
        // mismatch.
        const bool more = static_cast<bool>(x >> u);
        if (more != static_cast<bool>(y >> v)) return false;
        if (!more) return true;
        if (u == v) continue;
        char* endU = nullptr;
        char* endV = nullptr;
        const double du = std::strtod(u.c_str(), &endU), dv = std::strtod(v.c_str(), &endV);
        // Words that differ must both be numbers to the last character: "arc" against "segment"
        // fails because strtod stops at the first letter. The tolerance is absolute, so 0.5 agrees
        // with 0.50000000001 but not with 0.50000001.
        if (*endU != 0 || *endV != 0 || std::fabs(du - dv) > 1e-9) return false;
    }
}

TEST(TextGolden, TheSharedScenarioGivesTheGoldenGeometry) {
    const Scenario s = Read();
    ASSERT_EQ(2u, s.lines.size());
    const text::Font font = Bundled(s.font);
    const text::Result r = LayoutOrFail(font, s.lines[0] + "\n" + s.lines[1], s.style);
    EXPECT_TRUE(r.missing.empty());
    bool degree = false;
    // Looks for the character in the result itself, so the check does not depend on what the
    // golden records hold.
    for (const text::Glyph& g : r.glyphs) degree = degree || g.code == 0x00B0;
    EXPECT_TRUE(degree) << "the scenario draws a degree sign";
    const std::vector<std::string> got = Records(r);

    // Update mode writes the scenario's own rows and then the new records. It skips the
    // comparison, so a run that rewrites the file is not reported as a pass.
    if (std::getenv("SHX_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(kGolden);
        for (const std::string& h : s.header) out << h << "\n";
        for (const std::string& g : got) out << g << "\n";
        GTEST_SKIP() << "wrote " << kGolden;
    }
    // The sizes must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(s.records.size(), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Agree(s.records[i], got[i])) << s.records[i] << "\n" << got[i];
}

TEST(TextGolden, TheSharedParagraphGivesTheGoldenGeometry) {
    const Scenario s = Read(kParagraphGolden);
    ASSERT_EQ(1u, s.lines.size());
    const text::Font font = BundledPair(s.font, s.big);
    const text::Expected<text::Result> r = text::Layout(font, s.lines[0], s.style, s.paragraph);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_TRUE(r->missing.empty());
    // The single input line has to come back as several, which shows that the width really wrapped
    // it.
    EXPECT_GE(r->lines.size(), 3u);
    const std::vector<std::string> got = Records(*r);
    if (std::getenv("SHX_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(kParagraphGolden);
        for (const std::string& h : s.header) out << h << "\n";
        for (const std::string& g : got) out << g << "\n";
        GTEST_SKIP() << "wrote " << kParagraphGolden;
    }
    ASSERT_EQ(s.records.size(), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Agree(s.records[i], got[i])) << s.records[i] << "\n" << got[i];
}

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The README's text API example is the program in the tree, to the letter.
TEST(TextGolden, TheReadmeExampleIsTheProgramInTheTree) {
    // The golden folder has to stay three levels below the root for this path to hold.
    const std::string root = std::string(SHX_TEXT_GOLDEN_DIR) + "/../../..";
    const std::string readme = ReadWhole(root + "/README.md");
    const std::string open = "<!-- example-text -->\n```cpp\n";
    const std::size_t from = readme.find(open);
    ASSERT_NE(std::string::npos, from) << "the README has no text API example block";
    const std::size_t to = readme.find("```\n<!-- end -->", from + open.size());
    ASSERT_NE(std::string::npos, to);
    // The block starts after the opening marker: with the 29-character marker at 100 and the
    // closing fence at 500, it is the 371 characters from 129. The newline before the closing
    // fence belongs to it, so the program must end with one too.
    EXPECT_EQ(ReadWhole(root + "/examples/text/main.cpp"), readme.substr(from + open.size(), to - from - open.size()));
}

}  // namespace
}  // namespace shxtest
