// Ordering pen paths: a page of text in a bundled font, about 20,000 paths,
// ordered by the nearest-neighbour tour alone and with the 2-opt passes;
// the counters give the pen-up travel before and after.
#include <benchmark/benchmark.h>

#include <string>

#include <shx/stroke_paths.h>
#include <shx/text.h>

namespace {

namespace Text = Vorn::SHX::Text;

const Text::StrokePaths& Page() {
    static const Text::StrokePaths paths = [] {
        std::string text;
        for (int line = 0; line < 240; ++line) {
            text += "The quick brown fox jumps over the lazy dog, 0123456789 (";
            text += std::to_string(line);
            text += ")\n";
        }
        Text::Expected<Text::Font> font = Text::Font::OpenBundled("linea");
        Text::Style style;
        style.height = 2.5;
        Text::Expected<Text::Result> r = Text::Layout(*font, text, style);
        return Text::PathsOf(*r);
    }();
    return paths;
}

void BM_OrderPaths(benchmark::State& state) {
    const Text::StrokePaths& page = Page();
    Text::OrderOptions options;
    options.work_limit = static_cast<std::uint64_t>(state.range(0));
    Text::StrokePaths ordered;
    for (auto _ : state) {
        ordered = Text::OrderPaths(page, options);
        benchmark::DoNotOptimize(ordered.paths.data());
    }
    state.counters["paths"] = static_cast<double>(page.paths.size());
    state.counters["pen_up_drawn"] = Text::PenStatsOf(page).pen_up;
    state.counters["pen_up_ordered"] = Text::PenStatsOf(ordered).pen_up;
}
BENCHMARK(BM_OrderPaths)->Arg(0)->Arg(20000000)->Unit(benchmark::kMillisecond);

void BM_FlattenPaths(benchmark::State& state) {
    const Text::StrokePaths& page = Page();
    for (auto _ : state) benchmark::DoNotOptimize(Text::FlattenPaths(page, 0.01).points.data());
}
BENCHMARK(BM_FlattenPaths)->Unit(benchmark::kMillisecond);

}  // namespace
