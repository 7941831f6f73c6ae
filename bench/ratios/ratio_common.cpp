/*
 * Measures works and records the verdicts: wall time from the steady clock, instruction counts
 * from running this same executable again under callgrind, and a font wrapper that loads, places
 * and draws. AtLeast and AtMost turn a measured value into a row of the shared gRows. gShort is
 * read when a timing starts, so it has to be set before that.
 */
#include "ratios/ratio_common.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/font_builder.h"
#include "support/text_matrix_reset.h"

namespace shxratios {

using namespace Vorn::SHX;

bool gShort = false;

// The clock's zero point is arbitrary, so only differences between two readings mean anything.
double NowNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

std::vector<double> MedianNsEach(const std::vector<std::function<void()>>& works) {
    const int runs = gShort ? 1 : 7;
    const double minRun = gShort ? 1e6 : 3e7;
    for (const auto& work : works) work();  // warm caches
    std::vector<std::vector<double>> times(works.size());
    for (int r = 0; r < runs; ++r) {
        for (std::size_t w = 0; w < works.size(); ++w) {
            long n = 0;
            const double start = NowNs();
            double now = start;
            // The work runs at least once, so n is never zero: a 2 ms work repeats about 15 times
            // to fill 30 ms, a 50 ms one runs once.
            do {
                works[w]();
                ++n;
                now = NowNs();
            } while (now - start < minRun);
            times[w].push_back((now - start) / static_cast<double>(n));
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        // Seven sorted runs give index 3, a single run index 0.
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

GeneralFont::GeneralFont(const std::string& normal, const std::string& big) {
    font.SetNormalFont(shxtest::Widen(normal).c_str());
    if (!big.empty()) font.SetExtFont(shxtest::Widen(big).c_str());
    if (!font.LoadFont()) {
        std::fprintf(stderr, "shx_ratios: cannot load %s %s\n", normal.c_str(), big.c_str());
        std::exit(1);
    }
    shxtest::ResetTextMatrix();
    font.SetFontMetrics(kRotation, kHeight, shpoint3(), kWidth, kOblique, 0, nullptr, 0.0, nullptr, nullptr);
    handler = font.AcquireSHDrawHandler();
}

// This body runs before the members are destroyed, so the handler is given up while the font still
// exists.
GeneralFont::~GeneralFont() { handler->Delete(); }

// Sink, mode and cursor are set again on each call, so repeated draws of a text start from the
// same point.
void GeneralFont::Draw(const std::wstring& text, ASHDraw* sink, _SHXFontDrawingMode mode) {
    handler->TextDraw(sink);
    font.SetTexExMode(mode, handler);
    font.SetCursorPos(shpoint3(), handler);
    for (wchar_t ch : text) font.DrawChar(ch, handler);
}

double InstructionsOf(const std::string& workload) {
    if (std::system("valgrind --version > /dev/null 2>&1") != 0) return -1;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return -1;
    // readlink writes no terminator, which is why one byte of the buffer was held back.
    exe[n] = 0;
    shxtest::TempDir dir;
    const std::string out = dir.Path("callgrind.out");
    // Collection starts switched off, so the workload has to switch it on itself; start-up and
    // font loading outside that span are not counted.
    const std::string cmd = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + out + " " + exe +
                            " --workload " + workload + " > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return -1;
    FILE* f = std::fopen(out.c_str(), "r");
    if (f == nullptr) return -1;
    char line[512];
    double total = -1;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        // Either line can carry the total and the last one found wins. With neither, the result
        // stays -1, which callers take as a failure.
        if (std::strncmp(line, "totals:", 7) == 0 || std::strncmp(line, "summary:", 8) == 0)
            total = std::atof(std::strchr(line, ':') + 1);
    }
    std::fclose(f);
    return total;
}

std::vector<Row> gRows;

// The format must take exactly one double; text beyond 63 characters is cut.
std::string Fmt(const char* f, double a) {
    char b[64];
    std::snprintf(b, sizeof b, f, a);
    return b;
}

// The verdict uses the unrounded value: 1.996 against 2 prints as 2.00 and is still not met. A NaN
// is not met either.
void AtLeast(const std::string& name, double v, double target) {
    gRows.push_back({name, Fmt("%.2f", v), "at least " + Fmt("%g", target), v >= target});
}
void AtMost(const std::string& name, double v, double target, const char* f) {
    gRows.push_back({name, Fmt(f, v), "at most " + Fmt("%g", target), v <= target});
}

long FileSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    std::fclose(f);
    return n;
}

}  // namespace shxratios
