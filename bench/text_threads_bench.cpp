// Throughput of the text layer with 1, 2, 4 and 8 threads laying out at once:
// each thread with a font of its own (layouts of different fonts run side by
// side), and all threads sharing one font (its layouts run one at a time);
// and a long text streamed line by line.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include <shx/text.h>

namespace {

namespace Text = Vorn::SHX::Text;

const char kParagraph[] =
    "The quick brown fox jumps over the lazy dog 0123456789.\n"
    "Tolerance %%p0.05, angle 45%%d, bore %%c12 H7.\n"
    "PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS; sphinx of black quartz.";
constexpr std::int64_t kCharacters = sizeof kParagraph - 1;

Text::Style PlacedStyle() {
    Text::Style s;
    s.height = 2.5;
    s.rotation = 17;
    s.width_factor = 0.8;
    s.oblique = 12;
    s.halign = Text::HAlign::kCenter;
    s.valign = Text::VAlign::kMiddle;
    return s;
}

Text::Font OpenLinea() {
    Text::Expected<Text::Font> f = Text::Font::OpenBundled("linea");
    return f.ok() ? *f : Text::Font();
}

void LayOut(benchmark::State& state, const Text::Font& font) {
    const Text::Style style = PlacedStyle();
    for (auto _ : state) {
        Text::Expected<Text::Result> r = Text::Layout(font, kParagraph, style);
        if (!r.ok()) {
            state.SkipWithError(r.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(r->segments.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

void BM_TextLayoutFontPerThread(benchmark::State& state) {
    // Each thread opens its own copy of the font before the timing starts.
    const Text::Font font = OpenLinea();
    LayOut(state, font);
}
BENCHMARK(BM_TextLayoutFontPerThread)->ThreadRange(1, 8)->UseRealTime();

void BM_TextLayoutSharedFont(benchmark::State& state) {
    static std::once_flag once;
    static Text::Font shared;
    std::call_once(once, [] { shared = OpenLinea(); });
    LayOut(state, shared);
}
BENCHMARK(BM_TextLayoutSharedFont)->ThreadRange(1, 8)->UseRealTime();

// 20,000 lines of 62 characters handed over one line at a time.
void BM_TextLayoutLinesStreamed(benchmark::State& state) {
    const Text::Font font = OpenLinea();
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "The quick brown fox jumps over the lazy dog, line after line..\n";
    const Text::Style style = PlacedStyle();
    Text::Options options;
    options.work_per_character = Text::kSuggestedWorkPerCharacter;  // a long text
    std::size_t segments = 0;
    for (auto _ : state) {
        Text::Expected<Text::LayoutSummary> r =
            Text::LayoutLines(font, text, style, options, [&](const Text::Result& line) {
                segments += line.segments.size();
                return true;
            });
        if (!r.ok()) {
            state.SkipWithError(r.error().message.c_str());
            break;
        }
    }
    benchmark::DoNotOptimize(segments);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextLayoutLinesStreamed)->Unit(benchmark::kMillisecond);

}  // namespace
