// The rows of the shx tool run as a process: a long text rendered with four
// threads against one, and to PDF against hb-view drawing the same text.
#include "ratios/tool_rows.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ratios/ratio_common.h"
#include "support/font_builder.h"

namespace shxratios {

namespace {

struct RunCost {
    double seconds = -1;
    double peakMiB = -1;
};

// Runs argv to the end; its wall time and peak memory, negative on failure.
RunCost Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const double start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        FILE* quiet = std::freopen("/dev/null", "w", stdout);
        (void)quiet;
        execvp(args[0], args.data());
        _exit(127);
    }
    RunCost c;
    if (pid < 0) return c;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return c;
    c.seconds = (NowNs() - start) * 1e-9;
    c.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return c;
}

// The medians of the commands' runs, taken in turns.
std::vector<RunCost> Medians(const std::vector<std::vector<std::string>>& commands, int runs) {
    std::vector<std::vector<double>> seconds(commands.size()), peaks(commands.size());
    for (int r = 0; r < runs; ++r) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const RunCost c = Run(commands[i]);
            seconds[i].push_back(c.seconds);
            peaks[i].push_back(c.peakMiB);
        }
    }
    std::vector<RunCost> out;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::sort(seconds[i].begin(), seconds[i].end());
        std::sort(peaks[i].begin(), peaks[i].end());
        out.push_back(RunCost{seconds[i][seconds[i].size() / 2], peaks[i][peaks[i].size() / 2]});
    }
    return out;
}

// lines lines of 62 letters and digits, the same every run.
std::string LongText(int lines) {
    const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t s = 5;
    std::string t;
    for (int i = 0; i < lines; ++i) {
        for (int k = 0; k < 62; ++k) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            t.push_back(kChars[(s >> 33) % 62]);
        }
        t.push_back('\n');
    }
    return t;
}

}  // namespace

void ToolRows() {
#ifdef SHX_TOOL_PATH
    const std::string tool = SHX_TOOL_PATH;
    // 20,000 lines as the case is stated; a tenth in a short run.
    const int lines = gShort ? 2000 : 20000;
    shxtest::TempDir dir;
    const std::string text = LongText(lines);
    const std::string input = dir.Write("text.txt", shxtest::Bytes(text.begin(), text.end()));
    const std::string count = Fmt("%.0f", lines);

    // Threads: the SVG goes to /dev/null, so that the disk's speed does not
    // hide the tool's.
    const std::vector<RunCost> t = Medians(
        {{tool, "render", "--threads", "1", "-f", "fraktura", "-i", input, "-o", "/dev/null"},
         {tool, "render", "--threads", "4", "-f", "fraktura", "-i", input, "-o", "/dev/null"}},
        gShort ? 1 : 3);
    if (t[0].seconds > 0 && t[1].seconds > 0) {
        AtLeast("shx render of " + count + " x 62 characters of fraktura to SVG, 4 threads against 1 (" +
                    Fmt("%.2f s", t[1].seconds) + " and " + Fmt("%.2f s", t[0].seconds) + ")",
                t[0].seconds / t[1].seconds, 2.5);
    } else {
        gRows.push_back({"shx render with 4 threads against 1", "the tool failed", "at least 2.5", false});
    }

    // PDF against hb-view drawing the same text with an outline font, on a
    // tenth of the lines (the tool takes minutes for all of them).
    const int pdfLines = lines / 10;
    const std::string pdfText = LongText(pdfLines);
    const std::string pdfInput = dir.Write("pdf.txt", shxtest::Bytes(pdfText.begin(), pdfText.end()));
    const std::string pdfCount = Fmt("%.0f", pdfLines);
    const char* const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::system("hb-view --version > /dev/null 2>&1") != 0) {
        gRows.push_back({"shx render to PDF against hb-view", "hb-view missing", "at most 2", false});
        return;
    }
    const std::vector<RunCost> p = Medians(
        {{tool, "render", "--scale", "0.01", "-f", "linea", "-i", pdfInput, "-o", dir.Path("shx.pdf")},
         {tool, "render", "--scale", "0.01", "-f", "fraktura", "-i", pdfInput, "-o", dir.Path("frak.pdf")},
         {"hb-view", "--output-format=pdf", "-o", dir.Path("hb.pdf"), "--text-file=" + pdfInput, dejavu}},
        1);
    if (p[0].seconds > 0 && p[1].seconds > 0 && p[2].seconds > 0) {
        const double worst = std::max({p[0].seconds / p[2].seconds, p[1].seconds / p[2].seconds,
                                       p[0].peakMiB / p[2].peakMiB, p[1].peakMiB / p[2].peakMiB});
        gRows.push_back({"shx render to PDF, " + pdfCount + " x 62 characters, against hb-view on the same text (linea " +
                             Fmt("%.1f s", p[0].seconds) + " / " + Fmt("%.0f MiB", p[0].peakMiB) + ", fraktura " +
                             Fmt("%.1f s", p[1].seconds) + " / " + Fmt("%.0f MiB", p[1].peakMiB) + "; hb-view " +
                             Fmt("%.1f s", p[2].seconds) + " / " + Fmt("%.0f MiB", p[2].peakMiB) +
                             "; worst of time and memory)",
                         Fmt("%.2f", worst), "at most 2", worst <= 2.0});
    } else {
        gRows.push_back({"shx render to PDF against hb-view", "a run failed", "at most 2", false});
    }
#else
    gRows.push_back({"shx render rows", "the tool was not built", "", false});
#endif
}

}  // namespace shxratios
