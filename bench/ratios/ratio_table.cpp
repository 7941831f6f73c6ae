// Prints the table of speed and memory ratios of the library against its
// peers and limits: libhersheyfont and FreeType drawing the same text into the
// same counting sink, a replay of the library's own recorded output, fread of
// the same font bytes, and the heap each load keeps.
//
//   shx_ratios            the full table (medians of 7 runs, callgrind rows
//                         when valgrind is installed)
//   shx_ratios --short    one short run of every row, no callgrind: a smoke run
//   shx_ratios --workload general|measure|unifont|cjk|hershey|replay|load-shapes|load-big|load-unifont
//                         one workload drawn twice, the second time collected
//                         by callgrind (--collect-atstart=no): for profiles
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <shx/shx.h>
#include "ratios/heap_probe.h"
#include "ratios/peers.h"
#include "ratios/ratio_fonts.h"
#include "support/counting_sink.h"
#include "support/font_builder.h"
#include "support/text_matrix_reset.h"

using namespace Vorn::SHX;
using shxratios::IndexLayout;

namespace {

// Set by main before any row runs; it shortens the timing and skips the callgrind rows.
bool gShort = false;

// The placement every row draws with: rotated, stretched and slanted text.
constexpr double kRotation = 0.3, kHeight = 2.5, kWidth = 0.8, kOblique = 0.2;

// A missing file is no error: the peer's ok() turns false and the table says that the font is
// missing.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// A sink that counts calls and keeps a checksum of the points, so that no
// drawing can be optimised away and peers pay for the same work.
class Sink : public Vorn::SHX::ASHDraw {
public:
    void Vector(const shpoint3& a, const shpoint3& b) override {
        ++calls;
        // Uses a coordinate of each end point, so both points have to be computed.
        sum += a.x + b.y;
    }
    void Circle(const shpoint3& c, double r, const shpoint3&) override {
        ++calls;
        sum += c.x + r;
    }
    void Arc(const shpoint3& c, const shpoint3&, const shpoint3&, double r, double, double) override {
        ++calls;
        sum += c.x + r;
    }
    long calls = 0;
    double sum = 0;
};

// Records the library's segments so they can be replayed as the limit.
class Recorder : public Vorn::SHX::ASHDraw {
public:
    void Vector(const shpoint3& a, const shpoint3& b) override { segs.push_back({a, b}); }
    // Curves are dropped. The recorded text comes from the Hershey shapes font, whose programs
    // consist of pen commands and straight moves, so the replay still covers the whole drawing.
    void Circle(const shpoint3&, double, const shpoint3&) override {}
    void Arc(const shpoint3&, const shpoint3&, const shpoint3&, double, double, double) override {}
    std::vector<std::pair<shpoint3, shpoint3>> segs;
};

double NowNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The time of one call of each work: the median over 7 runs (1 in short
// mode), each run repeating the call for at least 30 ms (1 ms) and taking the
// mean. The works take their runs in turns, so that a change in the load of a
// shared machine weighs on all of them alike rather than on whichever ran then.
std::vector<double> MedianNsEach(const std::vector<std::function<void()>>& works) {
    const int runs = gShort ? 1 : 7;
    const double minRun = gShort ? 1e6 : 3e7;
    // This untimed call also triggers whatever a work builds on first use, such as a cached text.
    for (const auto& work : works) work();  // warm caches
    std::vector<std::vector<double>> times(works.size());
    for (int r = 0; r < runs; ++r) {
        for (std::size_t w = 0; w < works.size(); ++w) {
            long n = 0;
            const double start = NowNs();
            double now = start;
            // Runs at least once, however slow the work is. A call of 2 ms is repeated about 15
            // times to fill 30 ms, while one of 40 ms runs once. The clock is read after each
            // call, so its small cost is part of the mean.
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
        // The middle of the sorted runs: index 3 of 7, or index 0 of the single short run. Results
        // keep the order of works, which callers rely on when they index them.
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

// A general font with one handler drawing into a sink, placed as every row.
struct GeneralFont {
    SHGeneralFont font;
    SHDrawHandler* handler = nullptr;

    GeneralFont(const std::string& normal, const std::string& big = std::string()) {
        font.SetNormalFont(shxtest::Widen(normal).c_str());
        if (!big.empty()) font.SetExtFont(shxtest::Widen(big).c_str());
        // A failed load ends the process here, so the destructor never meets a null handler.
        if (!font.LoadFont()) {
            std::fprintf(stderr, "shx_ratios: cannot load %s %s\n", normal.c_str(), big.c_str());
            std::exit(1);
        }
        shxtest::ResetTextMatrix();
        font.SetFontMetrics(kRotation, kHeight, shpoint3(), kWidth, kOblique, 0, nullptr, 0.0, nullptr, nullptr);
        handler = font.AcquireSHDrawHandler();
    }
    // Runs before the font member is destroyed, so the handler goes while its font still exists.
    ~GeneralFont() { handler->Delete(); }
    void Draw(const std::wstring& text, ASHDraw* sink, _SHXFontDrawingMode mode = kDraw) {
        // Sink, mode and cursor are set anew on each call. One font can therefore record first and
        // draw into another sink later, and a measuring call does not leave its mode behind for
        // the next drawing.
        handler->TextDraw(sink);
        font.SetTexExMode(mode, handler);
        font.SetCursorPos(shpoint3(), handler);
        for (wchar_t ch : text) font.DrawChar(ch, handler);
    }
};

struct UniFont {
    SHFont font;
    explicit UniFont(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        // The test for null comes first, so LoadFont never receives a null stream.
        if (f == nullptr || !font.LoadFont(f)) {
            std::fprintf(stderr, "shx_ratios: cannot load %s\n", path.c_str());
            std::exit(1);
        }
        std::fclose(f);
        shxtest::ResetTextMatrix();
        font.SetFontMetrics(kRotation, kHeight, shpoint3(), kWidth, kOblique, 0, nullptr, 0.0, nullptr, nullptr);
    }
    void Draw(const std::wstring& text, ASHDraw* sink) {
        // Restarts at the origin, so repeated calls produce the same points.
        font.SetCursorPos(shpoint3());
        font.DrawUCText(text.c_str(), true, false, sink);
    }
};

// Takes the same four constants as SetFontMetrics above, so the peers draw under the library's
// transform.
shxratios::PeerPlacement Placement() { return shxratios::PeerPlacement(kRotation, kHeight, kWidth, kOblique); }

// Costs no more than reading stored points and making the virtual calls, which is why it serves as
// the limit for any engine that emits these segments.
void Replay(const Recorder& rec, ASHDraw& sink) {
    for (const auto& s : rec.segs) sink.Vector(s.first, s.second);
}

// ---- Workloads run under callgrind -------------------------------------------

int RunWorkload(const std::string& name) {
    Sink sink;
    const std::wstring& text = shxratios::LatinParagraph();
    std::unique_ptr<GeneralFont> general;
    std::unique_ptr<UniFont> uni;
    Recorder rec;
    // The lambdas assigned below refer to locals of this function, which is fine because they are
    // called only before it returns.
    std::function<void()> work;
    if (name == "general") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath()));
        work = [&] { general->Draw(text, &sink); };
    } else if (name == "measure") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath()));
        work = [&] { general->Draw(text, &sink, kMeasureStrokes); };
    } else if (name == "cjk") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath(),
                                      shxratios::BigFontPath(7000, IndexLayout::kCrowded)));
        work = [&] { general->Draw(shxratios::JapaneseText(), &sink); };
    } else if (name == "unifont") {
        uni.reset(new UniFont(shxratios::HersheyUnifontPath()));
        work = [&] { uni->Draw(text, &sink); };
    } else if (name == "load-shapes" || name == "load-big" || name == "load-unifont") {
        // All three files load as a normal font with no second font, the big font included.
        const std::string path = name == "load-shapes" ? shxratios::HersheyShapesFontPath()
                                 : name == "load-big"  ? shxratios::BigFontPath(7000, IndexLayout::kCrowded)
                                                       : shxratios::LargeUnifontPath(20000);
        // Copies path, which goes out of scope before work is called.
        work = [path] {
            SHGeneralFont font;
            font.SetNormalFont(shxtest::Widen(path).c_str());
            // Aborting gives the child process a failing status, which InstructionsPerChar reports
            // as a negative value.
            if (!font.LoadFont()) std::abort();
        };
    } else if (name == "hershey") {
        work = [&] { shxratios::HersheyDraw(text, Placement(), sink); };
    } else if (name == "replay") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath()));
        // The recording is made once, outside the collected part, so that only the replay is
        // counted.
        general->Draw(text, &rec);
        work = [&] { Replay(rec, sink); };
    } else {
        return 2;
    }
    // The first call runs uncollected and takes the one-time costs. The toggles work as intended
    // only with --collect-atstart=no; if collection were already on, the first would switch it off
    // for the call of interest.
    work();
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    // Printing the totals keeps the drawing from being optimised away. The load workloads never
    // touch the sink and print zeros.
    std::printf("%ld %g\n", sink.calls, sink.sum);
    return 0;
}

// Instructions per character of a workload, or a negative value without valgrind.
double InstructionsPerChar(const std::string& workload) {
    if (std::system("valgrind --version > /dev/null 2>&1") != 0) return -1;
    char exe[4096];
    // readlink adds no terminator, so one byte of the buffer is held back for the zero written
    // below.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return -1;
    exe[n] = 0;
    // Must live until the function returns, because the output file is read from it after the
    // child has finished.
    shxtest::TempDir dir;
    const std::string out = dir.Path("callgrind.out");
    // Starts this same program again under callgrind with a single workload. The child's own
    // output is discarded; only its exit status and the callgrind file matter.
    const std::string cmd = "valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=" + out + " " + exe +
                            " --workload " + workload + " > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return -1;
    FILE* f = std::fopen(out.c_str(), "r");
    if (f == nullptr) return -1;
    char line[512];
    double total = -1;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        // Either label is accepted and the last match wins. Without a match total stays at -1 and
        // the function reports failure.
        if (std::strncmp(line, "totals:", 7) == 0 || std::strncmp(line, "summary:", 8) == 0)
            total = std::atof(std::strchr(line, ':') + 1);
    }
    std::fclose(f);
    // Both the Latin and the Japanese text hold 4,000 characters, so one divisor serves the
    // drawing workloads: 1,200,000 instructions become 300 per character.
    return total < 0 ? -1 : total / static_cast<double>(shxratios::LatinParagraph().size());
}

// ---- The table -----------------------------------------------------------------

struct Row {
    std::string name;
    std::string measured;
    std::string target;
    bool met;  ///< ignored for rows without a target
};

// The row functions append here and main prints at the end, so the order of their calls is the
// order of the table.
std::vector<Row> gRows;

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string Fmt(const char* f, double a) {
    char b[64];
    std::snprintf(b, sizeof b, f, a);
    return b;
}

// The unrounded value is compared: 0.996 against a target of 1 is shown as 1.00 and still counts
// as not met.
void AtLeast(const std::string& name, double v, double target) {
    gRows.push_back({name, Fmt("%.2f", v), "at least " + Fmt("%g", target), v >= target});
}
void AtMost(const std::string& name, double v, double target, const char* f = "%.2f") {
    gRows.push_back({name, Fmt(f, v), "at most " + Fmt("%g", target), v <= target});
}

long FileSize(const std::string& path) {
    // The file must exist; callers pass paths of fonts that have already been written.
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    std::fclose(f);
    return n;
}

// Loading the file as a general font's normal font, against the limit for a
// load: opening the file and reading all of it into memory of its own, as any
// loader must. The two take their runs in turns.
double LoadOverFread(const std::string& path) {
    const std::size_t size = static_cast<std::size_t>(FileSize(path));
    // Converted once outside the timed works, so the load is not charged for it.
    const std::wstring wide = shxtest::Widen(path);
    const std::vector<double> t = MedianNsEach({
        [&] {
            SHGeneralFont font;
            font.SetNormalFont(wide.c_str());
            if (!font.LoadFont()) std::abort();
        },
        [&] {
            FILE* f = std::fopen(path.c_str(), "rb");
            // A fresh buffer on each call, so the reference pays for allocation as a loader does.
            void* buf = std::malloc(size);
            const std::size_t got = buf != nullptr ? std::fread(buf, 1, size, f) : 0;
            std::fclose(f);
            std::free(buf);
            // A short read or a failed allocation would make the reference too fast, so either one
            // stops the program.
            if (got != size) std::abort();
        },
    });
    // A quotient of time over time: 2 means the load takes twice as long as the plain read.
    return t[0] / t[1];
}

void LatinRows() {
    const std::wstring& text = shxratios::LatinParagraph();
    const double chars = static_cast<double>(text.size());
    Sink sink;
    GeneralFont general(shxratios::HersheyShapesFontPath());
    UniFont uni(shxratios::HersheyUnifontPath());
    shxratios::FreeTypePeer dejavu(kDejaVu);

    Recorder rec;
    // Has to come before the timing, since the replay work reads rec.
    general.Draw(text, &rec);
    // The order fixes the meaning of t[0] to t[4] below. FreeType is optional and therefore goes
    // last, so its absence shifts no other index.
    std::vector<std::function<void()>> works = {
        [&] { general.Draw(text, &sink); },
        [&] { general.Draw(text, &sink, kMeasureStrokes); },
        [&] { uni.Draw(text, &sink); },
        [&] { shxratios::HersheyDraw(text, Placement(), sink); },
        [&] { Replay(rec, sink); },
    };
    if (dejavu.ok()) works.push_back([&] { dejavu.Draw(text, Placement(), sink); });
    const std::vector<double> t = MedianNsEach(works);
    const double tGeneral = t[0], tMeasure = t[1], tUni = t[2], tHershey = t[3], tReplay = t[4];

    // Speed is the inverse of time, so the peer's time goes on top: 200 ns per character for the
    // peer against 100 ns here gives 2.
    AtLeast("Latin paragraph, SHGeneralFont::DrawChar, chars/s against libhersheyfont", tHershey / tGeneral, 1.0);
    AtLeast("the same through SHFont::DrawUCText, against libhersheyfont", tHershey / tUni, 1.0);
    if (dejavu.ok()) {
        const double tFt = t[5];
        AtLeast("Latin paragraph against FreeType (DejaVu Sans, unscaled outlines)", tFt / tGeneral, 10.0);
    } else {
        // Without the peer the row still appears and counts as not met.
        gRows.push_back({"Latin paragraph against FreeType", "DejaVu Sans missing", "at least 10", false});
    }
    // An empty target marks this as information, so main leaves its last column blank.
    gRows.push_back({"  (general engine ns/char; libhersheyfont; replay of recorded output)",
                     Fmt("%.1f", tGeneral / chars) + "; " + Fmt("%.1f", tHershey / chars) + "; " +
                         Fmt("%.1f", tReplay / chars),
                     "", true});
    if (!gShort) {
        const double ir = InstructionsPerChar("general");
        const double irH = InstructionsPerChar("hershey");
        const double irR = InstructionsPerChar("replay");
        // The remaining workloads wait for this test, because each of them is a full child run
        // under callgrind.
        if (ir > 0) {
            gRows.push_back({"instructions per character, general engine (callgrind; libhersheyfont " +
                                 Fmt("%.0f", irH) + ", replay " + Fmt("%.0f", irR) + ")",
                             Fmt("%.0f", ir), "at most 400", ir <= 400});
            const double irM = InstructionsPerChar("measure");
            const double irU = InstructionsPerChar("unifont");
            const double irC = InstructionsPerChar("cjk");
            gRows.push_back({"  (instructions per character: measuring " + Fmt("%.0f", irM) + ", drawing / measuring " +
                                 Fmt("%.2f", ir / irM) + "; Unicode engine " + Fmt("%.0f", irU) +
                                 "; Japanese text through the pair " + Fmt("%.0f", irC) + ")",
                             "", "", true});
        } else {
            gRows.push_back({"instructions per character, general engine", "valgrind missing", "at most 400", false});
        }
    } else {
        gRows.push_back({"instructions per character, general engine", "skipped (short run)", "", true});
    }
    // The drawing time is on top, so 1.2 means that measuring takes about 83 per cent of the time
    // of drawing.
    AtLeast("measuring (kMeasureStrokes) against drawing the same text", tGeneral / tMeasure, 1.2);
}

void CjkRows() {
    const std::wstring& text = shxratios::JapaneseText();
    const double chars = static_cast<double>(text.size());
    Sink sink;
    GeneralFont pair(shxratios::HersheyShapesFontPath(), shxratios::BigFontPath(7000, IndexLayout::kCrowded));
    shxratios::FreeTypePeer zenhei(kZenHei);
    std::vector<std::function<void()>> works = {[&] { pair.Draw(text, &sink); }};
    // Added last, so t[0] is the library whether or not the font file exists.
    if (zenhei.ok()) works.push_back([&] { zenhei.Draw(text, Placement(), sink); });
    const std::vector<double> t = MedianNsEach(works);
    const double tPair = t[0];
    if (zenhei.ok()) {
        const double tFt = t[1];
        AtLeast("4,000 Japanese characters, shapes font + 7,000-shape big font, against FreeType (WenQuanYi Zen Hei)",
                tFt / tPair, 5.0);
    } else {
        gRows.push_back({"Japanese characters against FreeType", "WenQuanYi Zen Hei missing", "at least 5", false});
    }

    // The same characters (the first 1,000 of the set) in big fonts of every
    // size and index layout.
    std::wstring small;
    // 7919 shares no factor with 1000, so the index visits all 1,000 characters before repeating
    // and each occurs four times in the text. The order is scattered: 0, 919, 838 and so on.
    // Drawing from the first 1,000 keeps each character present even in the smallest font, and the
    // length matches chars.
    for (std::size_t i = 0; i < text.size(); ++i)
        small.push_back(static_cast<wchar_t>(shxratios::Kanji().unicode[(i * 7919) % 1000]));
    std::vector<std::unique_ptr<GeneralFont>> fonts;
    std::vector<std::function<void()>> draws;
    std::vector<std::string> names;
    for (int shapes : {1000, 3000, 10000, 30000}) {
        for (IndexLayout layout : {IndexLayout::kSparse, IndexLayout::kCrowded}) {
            fonts.emplace_back(new GeneralFont(shxratios::HersheyShapesFontPath(), shxratios::BigFontPath(shapes, layout)));
            // The lambda copies this raw pointer. It stays valid while the vector grows, because
            // the fonts themselves live behind unique_ptr and do not move.
            GeneralFont* f = fonts.back().get();
            draws.push_back([f, &small, &sink] { f->Draw(small, &sink); });
            names.push_back(Fmt(" %g", shapes) + (layout == IndexLayout::kSparse ? "s:" : "c:"));
        }
    }
    // All eight fonts are timed in one call so that their runs alternate; separate calls would let
    // a change in machine load look like an effect of size.
    const std::vector<double> perFont = MedianNsEach(draws);
    double lo = 1e300, hi = 0;
    std::string detail;
    for (std::size_t i = 0; i < perFont.size(); ++i) {
        const double ns = perFont[i] / chars;
        lo = std::min(lo, ns);
        hi = std::max(hi, ns);
        detail += names[i] + Fmt("%.0f", ns);
    }
    // Compares the extremes: 55 ns for the slowest font and 50 ns for the fastest give 1.10, which
    // meets the target.
    gRows.push_back({"CJK ns per character, big fonts of 1,000 to 30,000 shapes, sparse (s) and crowded (c) indexes:" +
                         detail,
                     Fmt("%.2f", hi / lo), "at most 1.2 (slowest / fastest)", hi / lo <= 1.2});
}

void LoadRows() {
    const std::string& shapes = shxratios::HersheyShapesFontPath();
    AtMost("load / fread of the same file: shapes font (" + Fmt("%.0f", FileSize(shapes) / 1024.0) + " KB)",
           LoadOverFread(shapes), 2.0);
    std::string sizes;
    double worst = 0;
    for (int n : {7000, 30000}) {
        const std::string& big = shxratios::BigFontPath(n, IndexLayout::kCrowded);
        // One row covers both sizes and reports the worse ratio of the two.
        worst = std::max(worst, LoadOverFread(big));
        sizes += (sizes.empty() ? "" : ", ") + Fmt("%.0f KB", FileSize(big) / 1024.0);
    }
    AtMost("big font (" + sizes + ")", worst, 1.5);
    const std::string& uni = shxratios::LargeUnifontPath(20000);
    AtMost("Unicode font of 20,000 glyphs (" + Fmt("%.1f MB", FileSize(uni) / 1048576.0) + ")",
           LoadOverFread(uni), 3.0);

    // The font file was built above, so its construction stays out of the difference between the
    // readings.
    const shxratios::HeapReading before = shxratios::ReadHeap();
    // Allocated with new so that the font object itself is counted along with what it owns.
    auto* font = new SHGeneralFont();
    font->SetNormalFont(shxtest::Widen(uni).c_str());
    font->LoadFont();
    // Taken while the font is alive. The temporary wide path has been freed by now: it no longer
    // counts as live bytes, but its block remains in the number of allocations.
    const shxratios::HeapReading after = shxratios::ReadHeap();
    const double kept = static_cast<double>(after.liveBytes - before.liveBytes) / static_cast<double>(FileSize(uni));
    // Whether the target is met follows from the byte ratio; the number of allocations is shown
    // for the reader.
    gRows.push_back({"heap kept after loading a Unicode font of 20,000 glyphs / file size (" +
                         Fmt("%.0f allocations per load", static_cast<double>(after.allocations - before.allocations)) +
                         ")",
                     Fmt("%.2f", kept), "at most 1.1, a handful of allocations", kept <= 1.1});
    delete font;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // Arguments are handled in order, and --workload leaves main at once, so --short has an
        // effect on it only when given first.
        if (std::strcmp(argv[i], "--short") == 0) gShort = true;
        else if (std::strcmp(argv[i], "--workload") == 0 && i + 1 < argc) return RunWorkload(argv[++i]);
        else {
            std::fprintf(stderr, "usage: shx_ratios [--short]\n");
            return 2;
        }
    }
    // Checked up front because the font builders throw when the Hershey font is missing.
    if (shxratios::HersheySimplex() == nullptr) {
        std::fprintf(stderr, "shx_ratios: the Hershey fonts (hershey-fonts-data) are not installed\n");
        return 1;
    }
    LatinRows();
    CjkRows();
    LoadRows();
    std::printf("| case | measured | target | met |\n|---|---|---|---|\n");
    // Missed targets appear only in the last column; the exit status is 0 either way.
    for (const Row& r : gRows)
        std::printf("| %s | %s | %s | %s |\n", r.name.c_str(), r.measured.c_str(), r.target.c_str(),
                    r.target.empty() ? "" : (r.met ? "yes" : "no"));
    return 0;
}
