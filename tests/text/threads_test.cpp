// The text layer from several threads at once: layouts of shared and of
// separate fonts, opens in between, and two fonts whose big fonts have
// different encoding classes, all as they come out one at a time.
#include <atomic>
#include <thread>

#include "text/text_fixture.h"

namespace shxtest {
namespace {

bool SameGeometry(const text::Result& a, const text::Result& b) {
    if (a.segments.size() != b.segments.size() || a.arcs.size() != b.arcs.size() ||
        a.glyphs.size() != b.glyphs.size() || a.missing != b.missing) {
        return false;
    }
    for (std::size_t i = 0; i < a.segments.size(); ++i) {
        if (a.segments[i].from.x != b.segments[i].from.x || a.segments[i].from.y != b.segments[i].from.y ||
            a.segments[i].to.x != b.segments[i].to.x || a.segments[i].to.y != b.segments[i].to.y) {
            return false;
        }
    }
    return true;
}

std::vector<Glyph> BigGlyphs() {
    return {
        {0x93FA, "", Program().Vec(1, 4).End()},  // U+65E5 in code page 932
        {0xD6D0, "", Program().Vec(4, 4).End()},  // U+4E2D in code page 936
    };
}

struct Job {
    text::Font font;
    std::string text;
    text::Style style;
    text::Result expected;
};

TEST(TextThreads, ConcurrentCallsGiveWhatSerialCallsGive) {
    TempDir dir;
    const std::string normal = dir.Write("normal.shx", SmallShapesFont());
    const std::string japanese = dir.Write("nippa1.shx", BigFontOf(BigGlyphs()));
    const std::string chinese = dir.Write("hanzs1.shx", BigFontOf(BigGlyphs()));

    std::vector<Job> jobs;
    auto add = [&](const text::Font& f, const std::string& s, double rotation) {
        Job j;
        j.font = f;
        j.text = s;
        j.style.height = 2.5;
        j.style.rotation = rotation;
        j.style.halign = text::HAlign::kCenter;
        jobs.push_back(j);
    };
    const text::Font linea = Bundled("linea");
    const text::Font polyglot = Bundled("polyglot");
    const text::Font withJapanese = OpenOrFail(normal, japanese);
    const text::Font withChinese = OpenOrFail(normal, chinese);
    add(linea, "Tolerance %%p0.05\nAngle 45%%d", 30);
    add(polyglot, "\xCE\xA9 \xD0\x96 %%c12", -10);
    add(withJapanese, "A\xE6\x97\xA5" "A", 0);   // U+65E5 is in the Japanese big font
    add(withChinese, "A\xE4\xB8\xAD" "A", 90);   // U+4E2D is in the Chinese one
    for (Job& j : jobs) j.expected = LayoutOrFail(j.font, j.text, j.style);
    EXPECT_TRUE(jobs[2].expected.missing.empty());
    EXPECT_TRUE(jobs[3].expected.missing.empty());
    // The other class's character is missing from each.
    EXPECT_EQ(std::vector<char32_t>{0x4E2D}, LayoutOrFail(withJapanese, "\xE4\xB8\xAD").missing);
    EXPECT_EQ(std::vector<char32_t>{0x65E5}, LayoutOrFail(withChinese, "\xE6\x97\xA5").missing);

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const Job& j = jobs[(t + i) % jobs.size()];
                text::Expected<text::Result> r = text::Layout(j.font, j.text, j.style);
                if (!r.ok() || !SameGeometry(*r, j.expected)) ++wrong;
                if (i % 10 == t % 10) {
                    // Loads in between: each opens its own copy of a font.
                    if (!text::Font::Open(normal, t % 2 ? chinese : japanese).ok()) ++wrong;
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(0, wrong.load());
}

// Threads sharing fonts that have drawn nothing yet: some lines are placed
// from characters kept before while others make the font draw new ones.
// Every layout is what the same text gives in a font of its own, to the bit.
TEST(TextThreads, ThreadsKeepingAndPlacingCharactersOfOneFontGiveWhatOneThreadGives) {
    std::vector<std::string> texts;
    for (int k = 0; k < 24; ++k) {
        std::string t;
        for (int c = 0; c < 12; ++c) t.push_back(static_cast<char>(0x21 + (k * 7 + c * (k % 5 + 1)) % 94));
        t += k % 3 == 0 ? "\n%%d%%uAB%%u" : " \tx";
        texts.push_back(t);
    }
    text::Style style;
    style.rotation = 21;
    style.oblique = 8;
    for (const char* name : {"serifa", "fraktura"}) {
        SCOPED_TRACE(name);
        std::vector<text::Result> expected;
        for (const std::string& t : texts) expected.push_back(LayoutOrFail(Bundled(name), t, style));
        const text::Font shared = Bundled(name);
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 3 * static_cast<int>(texts.size()); ++i) {
                    const std::size_t k = static_cast<std::size_t>(t * 5 + i) % texts.size();
                    text::Expected<text::Result> r = text::Layout(shared, texts[k], style);
                    if (!r.ok() || !SameGeometry(*r, expected[k])) ++wrong;
                }
            });
        }
        for (std::thread& th : threads) th.join();
        EXPECT_EQ(0, wrong.load());
    }
}

}  // namespace
}  // namespace shxtest
