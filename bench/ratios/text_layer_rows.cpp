// The rows of the layers above the core: the text API's layouts (fresh and
// through a Layouter), the C API and Python against the core engine drawing
// the same text with the same font, the text API against libhersheyfont, and
// one Text::Font shared by eight threads against one thread.
#include "ratios/text_layer_rows.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <shx/shx_c.h>
#include <shx/text.h>

#include "ratios/peers.h"
#include "ratios/ratio_common.h"
#include "ratios/ratio_fonts.h"
#include "support/font_builder.h"

namespace shxratios {

namespace {

namespace Text = Vorn::SHX::Text;

// Degrees in one radian (180 / pi). The engine's constants are in radians while the text and C API
// styles take degrees, so an angle of 0.5 becomes about 28.65.
constexpr double kDegrees = 57.29577951308232;

// Gives the text API the same placement as the core engine and the Hershey peer. CLayout repeats
// these four values for the C API, so the two must change together.
Text::Style PlacedStyle() {
    Text::Style s;
    s.height = kHeight;
    s.rotation = kRotation * kDegrees;
    s.width_factor = kWidth;
    s.oblique = kOblique * kDegrees;
    return s;
}

// Narrows each character to one byte, which is valid UTF-8 only below 128; a character such as
// U+00E9 would become a lone byte and not a two-byte sequence.
std::string Utf8(const std::wstring& text) { return std::string(text.begin(), text.end()); }  // ASCII

// One font for the whole process, opened on first use. Initialisation of a local static is
// thread-safe, so several threads may make the first call at once, and all of them then lay out
// with the same object.
const Text::Font& HersheyTextFont() {
    static const Text::Font font = [] {
        Text::Expected<Text::Font> f = Text::Font::Open(HersheyShapesFontPath());
        if (!f) {
            std::fprintf(stderr, "shx_ratios: %s\n", f.error().message.c_str());
            std::exit(1);
        }
        return *f;
    }();
    return font;
}

// Keeps the result's size, so that no layout can be optimised away.
std::atomic<std::size_t> gKept{0};

void FreshLayout(const std::string& text) {
    Text::Expected<Text::Result> r = Text::Layout(HersheyTextFont(), text, PlacedStyle());
    if (!r) std::abort();
    // gKept is atomic because eight threads add to it at once in the shared-font row; with a plain
    // counter that would be a data race.
    gKept += r->segments.size();
}

// Owns one C API font and style for its lifetime, so that Run times only the layout. Opening the
// font happens in the constructor and is never part of a measured call.
struct CLayout {
    shx_font* font = nullptr;
    shx_style style;
    CLayout() {
        if (shx_font_open(HersheyShapesFontPath().c_str(), nullptr, &font) != SHX_OK) std::abort();
        // style has no initial values of its own, so it must be initialised before the four fields
        // are set; the other way round, the call could overwrite them.
        shx_style_init(&style);
        style.height = kHeight;
        style.rotation = kRotation * kDegrees;
        style.width_factor = kWidth;
        style.oblique = kOblique * kDegrees;
    }
    ~CLayout() { shx_font_destroy(font); }
    // The C API counterpart of FreshLayout: it makes a new layout on each call, reads its segment
    // count and destroys it, so the two times can be compared.
    void Run(const std::string& text) const {
        shx_layout* layout = nullptr;
        if (shx_layout_utf8(font, text.data(), text.size(), &style, nullptr, &layout) != SHX_OK) std::abort();
        const shx_segment* segments = nullptr;
        std::size_t n = 0;
        shx_layout_segments(layout, &segments, &n);
        gKept += n;
        shx_layout_destroy(layout);
    }
};

// Minor faults are those served without disk access. RUSAGE_SELF covers all threads of the
// process, so nothing else should be running while they are counted.
long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Page faults per call of work, over 20 calls after a first one.
double FaultsPerCall(const std::function<void()>& work) {
    // The uncounted first call takes the one-time costs, such as opening the shared font, so the
    // average shows what a repeated call costs: 60 faults over the 20 calls give 3.
    work();
    const long before = MinorFaults();
    for (int i = 0; i < 20; ++i) work();
    return static_cast<double>(MinorFaults() - before) / 20.0;
}

// Python's layout of the same text with the same font, timed in a Python of
// SHX_RATIOS_PYTHON (one with shxfont installed); negative without one.
double PythonNsPerLayout(const std::string& text) {
    const char* python = std::getenv("SHX_RATIOS_PYTHON");
    if (python == nullptr || *python == 0) return -1;
    // The script lays out once to warm up, then takes seven rounds of at least 0.03 s each. Each
    // round yields seconds per layout; best[3] is the median of the seven sorted values, and 1e9
    // turns it into nanoseconds. The numbers are written with 17 significant digits, which is
    // enough to carry a double over exactly, so Python uses the same placement.
    const std::string script =
        "import sys, time, shxfont\n"
        "f = shxfont.Font(sys.argv[1])\n"
        "t = open(sys.argv[2], 'rb').read()\n"
        "kw = dict(rotation=" + Fmt("%.17g", kRotation * kDegrees) + ", width_factor=" + Fmt("%.17g", kWidth) +
        ", oblique=" + Fmt("%.17g", kOblique * kDegrees) + ")\n"
        "f.layout(t, " + Fmt("%.17g", kHeight) + ", **kw)\n"
        "best = []\n"
        "for r in range(7):\n"
        "    n = 0; s = time.perf_counter()\n"
        "    while time.perf_counter() - s < 0.03:\n"
        "        f.layout(t, " + Fmt("%.17g", kHeight) + ", **kw); n += 1\n"
        "    best.append((time.perf_counter() - s) / n)\n"
        "best.sort(); print(best[3] * 1e9)\n";
    // dir is declared before the process starts and lives until the function returns, so it
    // outlasts the script that reads from it.
    shxtest::TempDir dir;
    const std::string scriptPath = dir.Write("layout.py", shxtest::Bytes(script.begin(), script.end()));
    const std::string textPath = dir.Write("text.txt", shxtest::Bytes(text.begin(), text.end()));
    const std::string cmd = std::string(python) + " " + scriptPath + " " + HersheyShapesFontPath() + " " + textPath;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    double ns = -1;
    if (std::fscanf(p, "%lf", &ns) != 1) ns = -1;
    // pclose is called even when no number could be read, since it waits for the child. A number
    // printed by a script that then failed is thrown away.
    return pclose(p) == 0 ? ns : -1;
}

// Layouts per second of `threads` threads sharing the font, each laying out
// `each` times.
double LayoutsPerSecond(int threads, int each, const std::string& text) {
    // The clock covers starting and joining the threads as well. The work grows with the thread
    // count: 8 threads of 40 layouts make 320, and 320 in 0.5 s gives 640 per second.
    const double start = NowNs();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i = 0; i < each; ++i) FreshLayout(text);
        });
    for (std::thread& t : pool) t.join();
    return threads * each / ((NowNs() - start) * 1e-9);
}

}  // namespace

std::function<void()> TextWorkload(const std::string& name) {
    const std::string text = Utf8(LatinParagraph());
    // The closures take text by value because they are run after this function has returned.
    if (name == "text-layout") return [text] { FreshLayout(text); };
    if (name == "text-layouter") {
        return [text] {
            // Both objects are static, so they survive from call to call. The uncollected first
            // call builds them, and the collected one measures a Layouter and a Result that have
            // already been used.
            static Text::Layouter layouter;
            static Text::Result out;
            if (layouter.Layout(HersheyTextFont(), text, PlacedStyle(), Text::Options(), out).code !=
                Text::ErrorCode::kNone)
                std::abort();
            gKept += out.segments.size();
        };
    }
    if (name == "capi-layout") {
        // The static is created only when this name is asked for, and it outlives the returned
        // closure, which uses it without capturing it.
        static CLayout c;
        return [text] { c.Run(text); };
    }
    return nullptr;
}

void TextLayerRows() {
    const std::string text = Utf8(LatinParagraph());
    const double chars = static_cast<double>(text.size());
    Sink sink;
    GeneralFont core(HersheyShapesFontPath());
    CLayout c;
    // The core engine is timed together with the layers above it, since each ratio below is
    // divided by its time. The results are read by position, in the order of this list.
    const std::vector<double> t = MedianNsEach({
        [&] { core.Draw(LatinParagraph(), &sink); },
        [&] { FreshLayout(text); },
        [&] { c.Run(text); },
        [&] { HersheyDraw(LatinParagraph(), PeerPlacement(kRotation, kHeight, kWidth, kOblique), sink); },
    });
    const double tCore = t[0], tLayout = t[1], tC = t[2], tHershey = t[3];
    const double tPython = PythonNsPerLayout(text);
    const double faults = FaultsPerCall([&] { FreshLayout(text); });
    std::string detail = "Text::Layout " + Fmt("%.2f", tLayout / tCore) + ", C API " + Fmt("%.2f", tC / tCore) +
                         ", Python " + (tPython > 0 ? Fmt("%.2f", tPython / tCore) : std::string("not run")) + "; " +
                         Fmt("%.0f", faults) + " page faults a layout of " + Fmt("%.0f", chars) + " characters";
    if (!gShort) {
        const double irCore = InstructionsOf("general");
        const double irLayout = InstructionsOf("text-layout");
        const double irC = InstructionsOf("capi-layout");
        // Without callgrind the count is not positive, and the detail is then left out of the
        // label altogether.
        if (irCore > 0)
            detail += "; instructions a character: core " + Fmt("%.0f", irCore / chars) + ", Text::Layout " +
                      Fmt("%.0f", irLayout / chars) + ", C API " + Fmt("%.0f", irC / chars);
    }
    // Without a Python time its ratio enters as 0, so it cannot be the worst one. The row below
    // still demands tPython > 0, so it is not met until all three layers have been measured.
    const double worst = std::max({tLayout / tCore, tC / tCore, tPython > 0 ? tPython / tCore : 0.0});
    gRows.push_back({"Latin paragraph through the text API (a fresh Layout), the C API and Python, against the core "
                     "engine drawing the same text (" +
                         detail + ")",
                     Fmt("%.2f", worst), "at most 1.5 for all three", worst <= 1.5 && tPython > 0});
    AtLeast("text API Latin per character (Text::Layout) against libhersheyfont drawing the same glyphs",
            tHershey / tLayout, 2.0);

    // Eight threads laying out with one Font against one thread.
    const int each = gShort ? 5 : 40;
    // An uncounted warm-up, so the single-thread figure that serves as the baseline does not pay
    // for first-use costs.
    LayoutsPerSecond(1, 2, text);
    const double one = LayoutsPerSecond(1, each, text);
    // Each thread does as many layouts as the single thread did, so perfect scaling would give a
    // ratio of 8; the row asks for 5.
    const double eight = LayoutsPerSecond(8, each, text);
    AtLeast("one Text::Font shared by 8 threads laying out at once, layouts per second against one thread",
            eight / one, 5.0);
}

}  // namespace shxratios
