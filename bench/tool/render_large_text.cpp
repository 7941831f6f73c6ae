// The shx tool on a large text: 20,000 lines of 62 characters rendered to
// SVG with a light and a heavy bundled font, the tool run as a process as a
// user runs it. Reports the wall time of each run and the tool's peak
// resident memory (counter peak_rss_mb). Targets: under 3 s and under 50 MB.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

extern char** environ;

namespace {

const std::string& LargeText() {
    static const std::string path = [] {
        std::string p = "/tmp/shx-bench-large-text-" + std::to_string(getpid()) + ".txt";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::mt19937 random(1);
        const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
        for (int line = 0; line < 20000; ++line) {
            std::string s;
            for (int i = 0; i < 62; ++i) s += letters[random() % letters.size()];
            s += '\n';
            std::fwrite(s.data(), 1, s.size(), f);
        }
        std::fclose(f);
        static const std::string removeAtExit = p;
        std::atexit([] { std::remove(removeAtExit.c_str()); });
        return p;
    }();
    return path;
}

// Runs the tool once; false when it failed. peakKb gets its peak memory.
bool RunTool(const char* font, const char* format, const char* threads, long& peakKb) {
    const std::string text = LargeText();
    // The PDF page is kept within what readers take: 320,000 units tall at
    // a hundredth of a millimetre each.
    const char* argv[] = {SHX_TOOL_PATH, "render",  "-f",   font,        "-i",        text.c_str(),
                          "--format",    format,    "--units", "mm",     "--scale",   "0.01",
                          "-o",          "/dev/null", "--threads", threads, nullptr};
    pid_t pid;
    if (posix_spawn(&pid, SHX_TOOL_PATH, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// threads: the tool's --threads ("4" as its default takes on four processors or more).
void BM_RenderLargeText(benchmark::State& state, const char* font, const char* format, const char* threads) {
    long peakKb = 0;
    for (auto _ : state) {
        if (!RunTool(font, format, threads, peakKb)) {
            state.SkipWithError("the tool failed");
            return;
        }
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["lines"] = 20000;
}

}  // namespace

// Pages of 0.01 mm a unit, written to /dev/null: the tool's own work, not the disk's (the SVG is
// about 290 MB for linea, 1.3 GB for fraktura).
// The SVG's lines are made on four threads, and once on one to show what a single processor does.
BENCHMARK_CAPTURE(BM_RenderLargeText, linea_svg, "linea", "svg", "4")->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RenderLargeText, fraktura_svg, "fraktura", "svg", "4")->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_RenderLargeText, fraktura_svg_one_thread, "fraktura", "svg", "1")
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_RenderLargeText, linea_pdf, "linea", "pdf", "1")->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
