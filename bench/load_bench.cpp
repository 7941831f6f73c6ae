// Loading cost and the memory a loaded font keeps, relative to its file size.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include "bench_fonts.h"
#include "support/counting_allocator.h"
#include "support/font_builder.h"

using namespace Vorn::SHX;

namespace {

double FileSize(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return static_cast<double>(st.st_size);
}

// Times construction, name conversion, loading and destruction of a fresh font on each pass. The
// file sizes are taken before the loop and stay out of the timing.
void LoadBench(benchmark::State& state, const std::string& normal, const std::string* big) {
    const double bytes = FileSize(normal) + (big ? FileSize(*big) : 0.0);
    size_t hostBytes = 0;
    for (auto _ : state) {
        // Declared outside the inner block so that it outlives the font, whose destructor still
        // runs while the counting allocator exists.
        shxtest::CountingAllocator counting;
        {
            SHGeneralFont font;
            font.SetNormalFont(shxtest::Widen(normal).c_str());
            if (big) font.SetExtFont(shxtest::Widen(*big).c_str());
            benchmark::DoNotOptimize(font.LoadFont());
        }
        // Overwritten on each pass, so the counter below describes the last iteration and not a
        // sum. 3,000 bytes counted for a 2,000-byte file are reported as 1.5.
        hostBytes = counting.bytes;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = bytes;
    state.counters["host_alloc_per_file_byte"] = static_cast<double>(hostBytes) / bytes;
}

void BM_LoadShapesFont(benchmark::State& state) { LoadBench(state, shxbench::ShapesFontPath(), nullptr); }
BENCHMARK(BM_LoadShapesFont);

void BM_LoadPairWithBigFont(benchmark::State& state) {
    LoadBench(state, shxbench::ShapesFontPath(), &shxbench::BigFontPath());
}
BENCHMARK(BM_LoadPairWithBigFont);

void BM_LoadUnifont(benchmark::State& state) { LoadBench(state, shxbench::UnifontPath(), nullptr); }
BENCHMARK(BM_LoadUnifont);

}  // namespace
