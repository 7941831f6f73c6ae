// Hangul composed from the bundled jamo drawing (fonts/hangul/jamo.src) as
// convert-strokes makes it: every one of the 11172 syllables draws its
// letters' strokes in order, each letter inside the cell and clear of the
// others' boxes.
#include <gtest/gtest.h>

#include <shx/text.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace Text = Vorn::SHX::Text;

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void Add(const Text::Point& p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

// The pen-down runs of one character in ems: consecutive segments that join make one.
std::vector<std::vector<Text::Point>> Runs(const Text::Font& font, char32_t c) {
    Text::Style style;
    style.height = 0.7;  // the font's ascent, the capitals' height, is 0.7 em
    const std::u32string text(1, c);
    Text::Expected<Text::Result> r = Text::Layout(font, text, style);
    std::vector<std::vector<Text::Point>> runs;
    if (!r) return runs;
    for (const Text::Segment& s : r->segments) {
        if (runs.empty() || std::hypot(runs.back().back().x - s.from.x, runs.back().back().y - s.from.y) > 1e-9) {
            runs.push_back({s.from});
        }
        runs.back().push_back(s.to);
    }
    return runs;
}

TEST(HangulComposeTest, EverySyllablesLettersSitInsideTheCellApart) {
    shxtest::TempDir dir;
    const RunResult r = RunTool({"convert-strokes", std::string("jamo:") + SHX_FONTS_DIR + "/hangul/jamo.src",
                                 "--range", "U+3131-U+3163", "--range", "U+AC00-U+D7A3", "-o", dir.Path("h.shx")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Unicode font with 11224 glyphs, 0 missing"), std::string::npos) << r.err;
    Text::Expected<Text::Font> font = Text::Font::Open(dir.Path("h.shx"));
    ASSERT_TRUE(static_cast<bool>(font)) << font.error().message;

    // Each letter's strokes, drawn alone: the syllables use the same ones.
    std::vector<std::size_t> strokes(0x3164 - 0x3131);
    for (char32_t c = 0x3131; c <= 0x3163; ++c) {
        strokes[c - 0x3131] = Runs(*font, c).size();
        EXPECT_GT(strokes[c - 0x3131], 0u) << std::hex << static_cast<unsigned>(c);
    }
    const char32_t initials[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
                                   0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    const char32_t finals[28] = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
                                 0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145,
                                 0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
    // A compound vowel is a horizontal vowel and a vertical one, which wrap
    // the initial: each part has a box of its own.
    auto parts = [](char32_t v) -> std::vector<char32_t> {
        switch (v) {
        case 0x3158: return {0x3157, 0x314F};
        case 0x3159: return {0x3157, 0x3150};
        case 0x315A: return {0x3157, 0x3163};
        case 0x315D: return {0x315C, 0x3153};
        case 0x315E: return {0x315C, 0x3154};
        case 0x315F: return {0x315C, 0x3163};
        case 0x3162: return {0x3161, 0x3163};
        default: return {v};
        }
    };
    // How far two letters' boxes may reach into each other (both ways at
    // once), in ems: a hair, where a vowel's stroke ends beside a consonant.
    const double tolerance = 0.01;
    int failures = 0;
    for (char32_t s = 0xAC00; s <= 0xD7A3 && failures < 10; ++s) {
        const unsigned i = s - 0xAC00;
        std::vector<char32_t> letters = parts(0x314F + (i / 28) % 21);
        letters.insert(letters.begin(), initials[i / 588]);
        if (finals[i % 28] != 0) letters.push_back(finals[i % 28]);
        const auto runs = Runs(*font, s);
        std::vector<Box> boxes;
        std::size_t at = 0;
        for (char32_t l : letters) {
            Box b;
            for (std::size_t k = 0; k < strokes[l - 0x3131] && at < runs.size(); ++k, ++at) {
                for (const Text::Point& p : runs[at]) b.Add(p);
            }
            boxes.push_back(b);
        }
        char what[32];
        std::snprintf(what, sizeof what, "syllable U+%04X", static_cast<unsigned>(s));
        if (at != runs.size() || boxes.empty()) {
            ADD_FAILURE() << what << ": " << runs.size() << " strokes, its letters have " << at;
            ++failures;
            continue;
        }
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            const Box& p = boxes[a];
            // The ideographic box: 0 to 1 em across, -0.12 to 0.88 em up.
            if (p.x0 < 0 || p.x1 > 1 || p.y0 < -0.12 || p.y1 > 0.88) {
                ADD_FAILURE() << what << ": letter " << a << " leaves the cell";
                ++failures;
            }
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const Box& q = boxes[b];
                const double dx = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
                const double dy = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
                if (dx > tolerance && dy > tolerance) {
                    ADD_FAILURE() << what << ": letters " << a << " and " << b << " overlap by " << dx << " x " << dy;
                    ++failures;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace shxtool
