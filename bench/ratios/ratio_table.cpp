// Prints the table of speed and memory ratios of the library against its
// peers and limits: libhersheyfont and FreeType drawing the same text into the
// same counting sink, a replay of the library's own recorded output, fread of
// the same font bytes, and the heap each load keeps.
//
//   shx_ratios            the full table (medians of 7 runs, callgrind rows
//                         when valgrind is installed)
//   shx_ratios --short    one short run of every row, no callgrind: a smoke run
//   shx_ratios --workload general|measure|unifont|cjk|nippa-first|nippa-again|text-layout|text-layouter|capi-layout|hershey|replay|load-shapes|load-big|load-unifont
//                         one workload drawn twice, the second time collected
//                         by callgrind (--collect-atstart=no): for profiles
//                         (nippa-first: the first draw; nippa-again: the third)
//   shx_ratios --fresh nippa1|ipaex|load-unifont|fread-unifont
//                         one work timed in this process, which nothing else
//                         has touched (the rows run each such work in turns)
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
#include "ratios/bundled_cjk_rows.h"
#include "ratios/heap_probe.h"
#include "ratios/peers.h"
#include "ratios/ratio_common.h"
#include "ratios/ratio_fonts.h"
#include "ratios/text_layer_rows.h"
#include "ratios/tool_rows.h"
#include "support/counting_sink.h"
#include "support/font_builder.h"
#include "support/text_matrix_reset.h"

using namespace Vorn::SHX;
using shxratios::IndexLayout;

namespace {

using namespace shxratios;

// Neither outline font has to be installed: when the peer's ok() is false, the row is still added
// but marked as not met, so a gap shows up in the table instead of vanishing from it.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Records the library's segments so they can be replayed as the limit.
class Recorder : public Vorn::SHX::ASHDraw {
public:
    // Segments are kept in the order they were drawn, so a replay makes the same Vector calls with
    // the same points.
    void Vector(const shpoint3& a, const shpoint3& b) override { segs.push_back({a, b}); }
    // Circles and arcs are dropped, so a replay covers only the straight segments of a drawing.
    void Circle(const shpoint3&, double, const shpoint3&) override {}
    void Arc(const shpoint3&, const shpoint3&, const shpoint3&, double, double, double) override {}
    std::vector<std::pair<shpoint3, shpoint3>> segs;
};

// Holds an SHFont that is ready to draw: the constructor loads and places it once, and Draw can
// then be timed without any loading cost. A font that cannot be opened or loaded ends the process
// with status 1, so code that holds a UniFont never has to check it.
struct UniFont {
    SHFont font;
    explicit UniFont(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        // The null test comes first, so LoadFont is never handed a null stream.
        if (f == nullptr || !font.LoadFont(f)) {
            std::fprintf(stderr, "shx_ratios: cannot load %s\n", path.c_str());
            std::exit(1);
        }
        std::fclose(f);
        shxtest::ResetTextMatrix();
        // Uses the same rotation, height, width and oblique constants as Placement(), so this
        // engine and the peers draw the text in the same placement. If only one of the two is
        // changed, the ratios compare different drawings.
        font.SetFontMetrics(kRotation, kHeight, shpoint3(), kWidth, kOblique, 0, nullptr, 0.0, nullptr, nullptr);
    }
    void Draw(const std::wstring& text, ASHDraw* sink) {
        // Setting the cursor before each draw makes repeated runs start from the same point,
        // wherever the previous run left it.
        font.SetCursorPos(shpoint3());
        font.DrawUCText(text.c_str(), true, false, sink);
    }
};

// The peers' counterpart of the metrics set in UniFont. The arguments go in the order rotation,
// height, width, oblique.
shxratios::PeerPlacement Placement() { return shxratios::PeerPlacement(kRotation, kHeight, kWidth, kOblique); }

// The lower limit for a drawing: it costs one virtual Vector call per recorded segment and nothing
// for decoding or placing glyphs.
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
    std::function<void()> work;
    bool cold = false;  // the work is collected on its first run
    if (name == "general") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath()));
        work = [&] { general->Draw(text, &sink); };
    } else if (name == "measure") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath()));
        work = [&] { general->Draw(text, &sink, kMeasureStrokes); };
    } else if (name == "cjk") {
        // The big font has 7,000 shapes because JapaneseText() draws from the first 7,000
        // characters of Kanji(), so each character of the text has a shape.
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath(),
                                      shxratios::BigFontPath(7000, IndexLayout::kCrowded)));
        work = [&] { general->Draw(shxratios::JapaneseText(), &sink); };
    } else if (name == "nippa-first" || name == "nippa-again") {
        // The bundled Japanese pair, each character drawn once: its first
        // draws, or the same text drawn again after two draws (the second
        // draw of a shape keeps its displacements).
        general.reset(new GeneralFont(shxratios::BundledFontPath("linea.shx"), shxratios::BundledFontPath("nippa1.shx")));
        work = [&] { general->Draw(shxratios::DistinctKanjiText(), &sink); };
        // Skips the warm-up below, so the collected run is the first time these shapes are drawn
        // by this font.
        if (name == "nippa-first") cold = true;
    } else if (name == "unifont") {
        uni.reset(new UniFont(shxratios::HersheyUnifontPath()));
        work = [&] { uni->Draw(text, &sink); };
    } else if (name == "load-shapes" || name == "load-big" || name == "load-unifont") {
        const std::string path = name == "load-shapes" ? shxratios::HersheyShapesFontPath()
                                 : name == "load-big"  ? shxratios::BigFontPath(7000, IndexLayout::kCrowded)
                                                       : shxratios::LargeUnifontPath(20000);
        // path is captured by value because it is local to this branch, while the closure runs
        // after the branch has ended. The font is built and destroyed inside the closure, so each
        // run is a complete load and not a reload of a live object.
        work = [path] {
            SHGeneralFont font;
            font.SetNormalFont(shxtest::Widen(path).c_str());
            if (!font.LoadFont()) std::abort();
        };
    } else if (name == "hershey") {
        work = [&] { shxratios::HersheyDraw(text, Placement(), sink); };
    } else if (name == "replay") {
        general.reset(new GeneralFont(shxratios::HersheyShapesFontPath()));
        // The recording is made here, before collection starts, so the replay's count holds none
        // of the engine's own work.
        general->Draw(text, &rec);
        work = [&] { Replay(rec, sink); };
    } else if ((work = TextWorkload(name)) == nullptr) {
        return 2;
    }
    // The runs before the toggle decide what is measured: none for nippa-first, two for
    // nippa-again (this one and the next line's), one for the rest. The collected run is therefore
    // the first, the third or the second.
    if (!cold) work();
    if (name == "nippa-again") work();
    // With --collect-atstart=no, the first toggle turns collection on and the second turns it off,
    // so font loading and warm-up stay out of the profile. Outside valgrind both macros do
    // nothing.
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    // Printing the sink's totals makes the drawing's result observable, so the work cannot be
    // dropped as unused.
    std::printf("%ld %g\n", sink.calls, sink.sum);
    return 0;
}

// Instructions per character of a workload, or a negative value without valgrind.
double InstructionsPerChar(const std::string& workload) {
    const double total = InstructionsOf(workload);
    // A negative total is passed on as -1 and not divided, so callers can test the sign to learn
    // that there is no count.
    return total < 0 ? -1 : total / static_cast<double>(shxratios::LatinParagraph().size());
}

// ---- The table -----------------------------------------------------------------

// Loading the file as a general font's normal font, against the limit for a
// load: opening the file and reading all of it into memory of its own, as any
// loader must. The two take their runs in turns.
double LoadOverFread(const std::string& path) {
    // The size and the widened path are worked out before timing, so neither side of the ratio
    // pays for them.
    const std::size_t size = static_cast<std::size_t>(FileSize(path));
    const std::wstring wide = shxtest::Widen(path);
    const std::vector<double> t = MedianNsEach({
        [&] {
            SHGeneralFont font;
            font.SetNormalFont(wide.c_str());
            if (!font.LoadFont()) std::abort();
        },
        [&] {
            FILE* f = std::fopen(path.c_str(), "rb");
            void* buf = std::malloc(size);
            // A failed malloc counts as zero bytes read, so it ends in the same abort as a short
            // read. The check comes after the buffer and the file have been released.
            const std::size_t got = buf != nullptr ? std::fread(buf, 1, size, f) : 0;
            std::fclose(f);
            std::free(buf);
            if (got != size) std::abort();
        },
    });
    // Load time over read time: 3 ms against 2 ms gives 1.5, and 1.0 would mean that a load costs
    // no more than reading the bytes.
    return t[0] / t[1];
}

// Times every way of drawing the Latin paragraph in a single MedianNsEach call, so the ratios come
// from runs taken under the same conditions. Results are picked out by position, which makes the
// order of works part of the logic: inserting an entry shifts the indexes read below.
void LatinRows() {
    const std::wstring& text = shxratios::LatinParagraph();
    const double chars = static_cast<double>(text.size());
    Sink sink;
    GeneralFont general(shxratios::HersheyShapesFontPath());
    UniFont uni(shxratios::HersheyUnifontPath());
    shxratios::FreeTypePeer dejavu(kDejaVu);

    Recorder rec;
    general.Draw(text, &rec);
    std::vector<std::function<void()>> works = {
        [&] { general.Draw(text, &sink); },
        [&] { general.Draw(text, &sink, kMeasureStrokes); },
        [&] { uni.Draw(text, &sink); },
        [&] { shxratios::HersheyDraw(text, Placement(), sink); },
        [&] { Replay(rec, sink); },
    };
    // FreeType must stay last: it is added only when the font is there, so t[5] exists only under
    // the same ok() test, and t[0] to t[4] keep their meaning either way.
    if (dejavu.ok()) works.push_back([&] { dejavu.Draw(text, Placement(), sink); });
    const std::vector<double> t = MedianNsEach(works);
    const double tGeneral = t[0], tMeasure = t[1], tUni = t[2], tHershey = t[3], tReplay = t[4];

    // All works draw the same text, so the ratio of speeds is the inverse ratio of times: 300 ns
    // for the peer against 150 ns for the library gives 2.0, twice as many characters per second.
    AtLeast("Latin paragraph, SHGeneralFont::DrawChar, chars/s against libhersheyfont", tHershey / tGeneral, 1.0);
    AtLeast("the same through SHFont::DrawUCText, against libhersheyfont", tHershey / tUni, 1.0);
    if (dejavu.ok()) {
        const double tFt = t[5];
        AtLeast("Latin paragraph against FreeType (DejaVu Sans, unscaled outlines)", tFt / tGeneral, 10.0);
    } else {
        gRows.push_back({"Latin paragraph against FreeType", "DejaVu Sans missing", "at least 10", false});
    }
    // An informational row: its target is empty, so main leaves the last column blank, whatever
    // the flag says.
    gRows.push_back({"  (general engine ns/char; libhersheyfont; replay of recorded output)",
                     Fmt("%.1f", tGeneral / chars) + "; " + Fmt("%.1f", tHershey / chars) + "; " +
                         Fmt("%.1f", tReplay / chars),
                     "", true});
    if (!gShort) {
        const double ir = InstructionsPerChar("general");
        const double irH = InstructionsPerChar("hershey");
        const double irR = InstructionsPerChar("replay");
        // A count that is not positive means that callgrind gave no result. The general workload
        // is tested for all of them, and the three further workloads are run only after it has
        // succeeded.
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
    // Drawing time over measuring time, so 1.2 asks that drawing take at least 1.2 times as long
    // as measuring.
    AtLeast("measuring (kMeasureStrokes) against drawing the same text", tGeneral / tMeasure, 1.2);
}

void CjkRows() {
    const std::wstring& text = shxratios::JapaneseText();
    const double chars = static_cast<double>(text.size());
    Sink sink;
    GeneralFont pair(shxratios::HersheyShapesFontPath(), shxratios::BigFontPath(7000, IndexLayout::kCrowded));
    shxratios::FreeTypePeer zenhei(kZenHei);
    std::vector<std::function<void()>> works = {[&] { pair.Draw(text, &sink); }};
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
    // The indexes stay below 1,000 because the smallest font has only 1,000 shapes, so all the
    // fonts can draw the same text. 7919 shares no factor with 1000, so the steps 0, 919, 838, ...
    // reach each of the 1,000 characters once before repeating, in an order that jumps about the
    // index.
    for (std::size_t i = 0; i < text.size(); ++i)
        small.push_back(static_cast<wchar_t>(shxratios::Kanji().unicode[(i * 7919) % 1000]));
    std::vector<std::unique_ptr<GeneralFont>> fonts;
    std::vector<std::function<void()>> draws;
    std::vector<std::string> names;
    for (int shapes : {1000, 3000, 10000, 30000}) {
        for (IndexLayout layout : {IndexLayout::kSparse, IndexLayout::kCrowded}) {
            fonts.emplace_back(new GeneralFont(shxratios::HersheyShapesFontPath(), shxratios::BigFontPath(shapes, layout)));
            // The closure keeps the raw pointer and not a reference to the vector's element:
            // growing fonts moves the unique_ptrs, but the fonts they own stay where they are.
            GeneralFont* f = fonts.back().get();
            draws.push_back([f, &small, &sink] { f->Draw(small, &sink); });
            // Gives labels such as " 1000s:" and " 1000c:". names, draws and perFont run in
            // parallel, so each label must be pushed together with its draw.
            names.push_back(Fmt(" %g", shapes) + (layout == IndexLayout::kSparse ? "s:" : "c:"));
        }
    }
    const std::vector<double> perFont = MedianNsEach(draws);
    // The starting values are chosen so that the first font replaces both.
    double lo = 1e300, hi = 0;
    std::string detail;
    for (std::size_t i = 0; i < perFont.size(); ++i) {
        // small was built with one character for each character of text, so chars is the right
        // divisor here too.
        const double ns = perFont[i] / chars;
        lo = std::min(lo, ns);
        hi = std::max(hi, ns);
        detail += names[i] + Fmt("%.0f", ns);
    }
    gRows.push_back({"CJK ns per character, big fonts of 1,000 to 30,000 shapes, sparse (s) and crowded (c) indexes:" +
                         detail,
                     Fmt("%.2f", hi / lo), "at most 1.2 (slowest / fastest)", hi / lo <= 1.2});
}

// Compares each load with a plain read of the same file, then loads the large Unicode font once
// more between two heap readings to see how much memory stays in use.
void LoadRows() {
    const std::string& shapes = shxratios::HersheyShapesFontPath();
    AtMost("load / fread of the same file: shapes font (" + Fmt("%.0f", FileSize(shapes) / 1024.0) + " KB)",
           LoadOverFread(shapes), 2.0);
    std::string sizes;
    double worst = 0;
    for (int n : {7000, 30000}) {
        const std::string& big = shxratios::BigFontPath(n, IndexLayout::kCrowded);
        // Both big fonts share one row, which is judged by the worse of their ratios; sizes
        // collects their file sizes for the label.
        worst = std::max(worst, LoadOverFread(big));
        sizes += (sizes.empty() ? "" : ", ") + Fmt("%.0f KB", FileSize(big) / 1024.0);
    }
    AtMost("big font (" + sizes + ")", worst, 1.5);
    const std::string& uni = shxratios::LargeUnifontPath(20000);
    AtMost("Unicode font of 20,000 glyphs (" + Fmt("%.1f MB", FileSize(uni) / 1048576.0) + ")",
           LoadOverFread(uni), 3.0);

    // The first reading is taken before the font object exists and the second while it is still
    // alive, so the difference counts the object and all it keeps. Deleting the font before the
    // second reading would leave nothing to measure.
    const shxratios::HeapReading before = shxratios::ReadHeap();
    auto* font = new SHGeneralFont();
    font->SetNormalFont(shxtest::Widen(uni).c_str());
    font->LoadFont();
    const shxratios::HeapReading after = shxratios::ReadHeap();
    const double kept = static_cast<double>(after.liveBytes - before.liveBytes) / static_cast<double>(FileSize(uni));
    gRows.push_back({"heap kept after loading a Unicode font of 20,000 glyphs / file size (" +
                         Fmt("%.0f allocations per load", static_cast<double>(after.allocations - before.allocations)) +
                         ")",
                     Fmt("%.2f", kept), "at most 1.1, a handful of allocations", kept <= 1.1});
    delete font;
}

}  // namespace

// Arguments are handled from left to right, and --workload and --fresh return at once, so --short
// affects them only when it stands before them. An option that lacks its value falls through to
// the usage message.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) gShort = true;
        else if (std::strcmp(argv[i], "--workload") == 0 && i + 1 < argc) return RunWorkload(argv[++i]);
        else if (std::strcmp(argv[i], "--fresh") == 0 && i + 1 < argc) return RunFresh(argv[++i]);
        else {
            std::fprintf(stderr, "usage: shx_ratios [--short]\n");
            return 2;
        }
    }
    // The Latin rows need these glyphs both for the peer and for the fonts made from them, so a
    // missing set stops the run before anything is timed.
    if (shxratios::HersheySimplex() == nullptr) {
        std::fprintf(stderr, "shx_ratios: the Hershey fonts (hershey-fonts-data) are not installed\n");
        return 1;
    }
    LatinRows();
    CjkRows();
    LoadRows();
    BundledCjkRows();
    TextLayerRows();
    ToolRows();
    // Rows are gathered in gRows and printed after the last measurement. A missed target shows
    // only as "no" in the last column; the exit status stays 0.
    std::printf("| case | measured | target | met |\n|---|---|---|---|\n");
    for (const Row& r : gRows)
        std::printf("| %s | %s | %s | %s |\n", r.name.c_str(), r.measured.c_str(), r.target.c_str(),
                    r.target.empty() ? "" : (r.met ? "yes" : "no"));
    return 0;
}
