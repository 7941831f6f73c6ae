// Drawing and measuring speed of both engines, per character.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_fonts.h"
#include "support/font_builder.h"

using namespace Vorn::SHX;

namespace {

const wchar_t kSample[] = L"The quick brown fox jumps over the lazy dog 0123456789.";
// Leaves out the terminating null, so that the per-character rates count only characters that are
// drawn.
constexpr int kSampleLength = sizeof kSample / sizeof kSample[0] - 1;

// A loaded font with one placed handler. Names are set before LoadFont, and big may be null to
// load the normal font alone.
struct LoadedPair {
    SHGeneralFont font;
    SHDrawHandler* handler = nullptr;

    LoadedPair(const std::string& normal, const std::string* big) {
        font.SetNormalFont(shxtest::Widen(normal).c_str());
        if (big) font.SetExtFont(shxtest::Widen(*big).c_str());
        font.LoadFont();
        font.SetFontMetrics(0.3, 2.5, shpoint3(), 0.8, 0.2, 0, nullptr, 0.0, nullptr, nullptr);
        handler = font.AcquireSHDrawHandler();
    }
    ~LoadedPair() {
        // The destructor body runs before the members are destroyed, so the handler is released
        // while font still exists.
        if (handler) handler->Delete();
    }
};

void BM_GeneralDrawChar(benchmark::State& state) {
    LoadedPair pair(shxbench::ShapesFontPath(), nullptr);
    shxbench::CountingSink sink;
    pair.handler->TextDraw(&sink);
    // The benchmark argument picks the mode, so one loop times both drawing and measuring.
    pair.font.SetTexExMode(static_cast<_SHXFontDrawingMode>(state.range(0)), pair.handler);
    for (auto _ : state) {
        for (int i = 0; i < kSampleLength; ++i) pair.font.DrawChar(kSample[i], pair.handler);
    }
    // Counting characters as items turns the reported rate into characters per second, comparable
    // between samples of different length.
    state.SetItemsProcessed(state.iterations() * kSampleLength);
    benchmark::DoNotOptimize(sink.calls);
}
BENCHMARK(BM_GeneralDrawChar)->Arg(kDraw)->Arg(kMeasureAll);

void BM_BigFontDrawChar(benchmark::State& state) {
    LoadedPair pair(shxbench::ShapesFontPath(), &shxbench::BigFontPath());
    shxbench::CountingSink sink;
    pair.handler->TextDraw(&sink);
    // Kanji that code page 932 encodes with lead bytes 0x88 to 0x9F.
    const wchar_t text[] = L"\u4e9c\u611b\u60aa\u63e1\u6e25\u65ed\u8466\u82a6\u5b9b\u6271";
    // Ten characters: eleven array elements less the terminating null.
    const int n = sizeof text / sizeof text[0] - 1;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) pair.font.DrawChar(text[i], pair.handler);
    }
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(sink.calls);
}
BENCHMARK(BM_BigFontDrawChar);

void BM_UnifontDrawText(benchmark::State& state) {
    SHFont font;
    FILE* f = std::fopen(shxbench::UnifontPath().c_str(), "rb");
    font.LoadFont(f);
    // The stream is closed before the timed loop, which therefore runs on the loaded font alone.
    std::fclose(f);
    font.SetFontMetrics(0.3, 2.5, shpoint3(), 0.8, 0.2, 0, nullptr, 0.0, nullptr, nullptr);
    font.SetTexExMode(static_cast<int>(state.range(0)));
    shxbench::CountingSink sink;
    for (auto _ : state) {
        // Puts each pass back at the origin; otherwise the starting point would depend on the
        // passes before it.
        font.SetCursorPos(shpoint3());
        benchmark::DoNotOptimize(font.DrawUCText(kSample, true, false, &sink));
    }
    state.SetItemsProcessed(state.iterations() * kSampleLength);
}
BENCHMARK(BM_UnifontDrawText)->Arg(kDraw)->Arg(kMeasureAll);

void BM_UnifontEscapes(benchmark::State& state) {
    SHFont font;
    FILE* f = std::fopen(shxbench::UnifontPath().c_str(), "rb");
    font.LoadFont(f);
    std::fclose(f);
    // Neutral placement: no rotation or slant, and height and width factor 1.
    font.SetFontMetrics(0.0, 1.0, shpoint3(), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
    shxbench::CountingSink sink;
    const wchar_t text[] = L"%%uUnder%%u 25%%d %%p0.5 %%c10 %%oover%%o 100%%%";
    // Counts the raw characters of the string, those of the percent sequences included, so the
    // rate is per input character and not per glyph drawn.
    const int n = sizeof text / sizeof text[0] - 1;
    for (auto _ : state) {
        font.SetCursorPos(shpoint3());
        benchmark::DoNotOptimize(font.DrawUCText(text, true, false, &sink));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UnifontEscapes);

}  // namespace
