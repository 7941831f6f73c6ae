// What wrapping costs: the same text laid out as one unwrapped line and as a
// justified paragraph wrapped at a width, per character, on a reused
// Layouter. The wrapped run draws every character once, as the unwrapped one
// does, and adds the breaking, filling and justification.
#include <benchmark/benchmark.h>

#include <string>

#include <shx/text.h>

namespace {

namespace text = Vorn::SHX::Text;

const text::Font& Pair() {
    static const text::Font font = *text::Font::OpenBundled("linea", "nippa1");
    return font;
}

std::string Repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

std::string Sample(int which) {
    if (which == 0) return Repeated("All dimensions are in millimetres unless stated otherwise. ", 40);
    return Repeated("\xE5\x9B\xB3\xE9\x9D\xA2\xE3\x81\xAE\xE5\xAF\xB8\xE6\xB3\x95\xE3\x81\xAF\xE3\x80\x81"
                    "\xE3\x83\x9F\xE3\x83\xAA\xE3\x83\xA1\xE3\x83\xBC\xE3\x83\x88\xE3\x83\xAB\xE3\x81\xA8"
                    "\xE3\x81\x99\xE3\x82\x8B\xE3\x80\x82",
                    100);
}

// range(0): 0 Latin, 1 Japanese; range(1): 0 unwrapped, 1 wrapped and justified.
void BM_ParagraphLayout(benchmark::State& state) {
    const std::string t = Sample(static_cast<int>(state.range(0)));
    text::Style style;
    text::Paragraph paragraph;
    if (state.range(1) == 1) {
        paragraph.width = 60.0;
        paragraph.align = text::ParagraphAlign::kJustify;
    }
    text::Options options;
    options.work_limit = 0;
    text::Layouter layouter;
    text::Result out;
    std::size_t characters = 0;
    for (auto _ : state) {
        const text::Error e = layouter.Layout(Pair(), t, style, paragraph, options, out);
        if (e.code != text::ErrorCode::kNone) state.SkipWithError(e.message.c_str());
        characters += out.glyphs.size();
        benchmark::DoNotOptimize(out.segments.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(characters));
    state.counters["lines"] = static_cast<double>(out.lines.size());
}
BENCHMARK(BM_ParagraphLayout)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"japanese", "wrapped"});

}  // namespace
