// The rows of the bundled big fonts and of loads in fresh processes: real
// glyphs drawn cold (load included) and warm against FreeType, the first draw
// of a glyph against its later ones, the heap the decoded forms take, and the
// Unicode load where no earlier row has warmed the allocator.
#include "ratios/bundled_cjk_rows.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ratios/heap_probe.h"
#include "ratios/peers.h"
#include "ratios/ratio_common.h"
#include "ratios/ratio_fonts.h"
#include "support/font_builder.h"

namespace shxratios {

namespace {

using namespace Vorn::SHX;

const char* const kIpaexGothic = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";

PeerPlacement Placement() { return PeerPlacement(kRotation, kHeight, kWidth, kOblique); }

std::string SelfPath() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    exe[n] = 0;
    return exe;
}

// The nanoseconds `shx_ratios --fresh name` reports: the work timed in a
// process of its own; negative when it fails.
double FreshNs(const std::string& name) {
    const std::string cmd = SelfPath() + " --fresh " + name;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    double ns = -1;
    if (std::fscanf(p, "%lf", &ns) != 1) ns = -1;
    return pclose(p) == 0 ? ns : -1;
}

// Medians of the works, each run in a fresh process, the works in turns.
std::vector<double> FreshMedians(const std::vector<std::string>& names) {
    const int runs = gShort ? 1 : 7;
    std::vector<std::vector<double>> t(names.size());
    for (int r = 0; r < runs; ++r)
        for (std::size_t i = 0; i < names.size(); ++i) t[i].push_back(FreshNs(names[i]));
    std::vector<double> medians;
    for (std::vector<double>& v : t) {
        std::sort(v.begin(), v.end());
        medians.push_back(v[v.size() / 2]);
    }
    return medians;
}

}  // namespace

int RunFresh(const std::string& name) {
    Sink sink;
    const std::wstring& kanji = DistinctKanjiText();
    const double start = NowNs();
    if (name == "nippa1") {
        GeneralFont pair(BundledFontPath("linea.shx"), BundledFontPath("nippa1.shx"));
        pair.Draw(kanji, &sink);
    } else if (name == "ipaex") {
        FreeTypePeer ipaex(kIpaexGothic);
        if (!ipaex.ok()) return 1;
        ipaex.Draw(kanji, Placement(), sink);
    } else if (name == "load-unifont" || name == "fread-unifont") {
        // The file is written by the parent (the fonts are made once per
        // folder), so the child finds it under the same name.
        const char* path = std::getenv("SHX_RATIOS_FILE");
        if (path == nullptr) return 1;
        if (name == "load-unifont") {
            SHGeneralFont font;
            font.SetNormalFont(shxtest::Widen(path).c_str());
            if (!font.LoadFont()) return 1;
        } else {
            const std::size_t size = static_cast<std::size_t>(FileSize(path));
            FILE* f = std::fopen(path, "rb");
            void* buf = std::malloc(size);
            const std::size_t got = f != nullptr && buf != nullptr ? std::fread(buf, 1, size, f) : 0;
            if (f != nullptr) std::fclose(f);
            std::free(buf);
            if (got != size) return 1;
        }
    } else {
        return 2;
    }
    std::printf("%.0f %ld\n", NowNs() - start, sink.calls);
    return 0;
}

void BundledCjkRows() {
    const std::wstring& kanji = DistinctKanjiText();
    const bool haveIpaex = FreeTypePeer(kIpaexGothic).ok();

    // Cold: each in a fresh process, the font loaded and every character drawn once.
    if (haveIpaex) {
        const std::vector<double> cold = FreshMedians({"nippa1", "ipaex"});
        AtLeast("4,000 distinct kanji drawn once, linea + bundled nippa1, against FreeType (IPAex Gothic), cold with "
                "the load, fresh processes",
                cold[1] / cold[0], 2.0);
    } else {
        gRows.push_back({"4,000 distinct kanji, cold, against FreeType", "IPAex Gothic missing", "at least 2", false});
    }

    // Warm: the same text again, both fonts loaded.
    {
        Sink sink;
        GeneralFont pair(BundledFontPath("linea.shx"), BundledFontPath("nippa1.shx"));
        FreeTypePeer ipaex(kIpaexGothic);
        std::vector<std::function<void()>> works = {[&] { pair.Draw(kanji, &sink); }};
        if (haveIpaex) works.push_back([&] { ipaex.Draw(kanji, Placement(), sink); });
        const std::vector<double> t = MedianNsEach(works);
        if (haveIpaex) AtLeast("the same text drawn again (warm), bundled nippa1, against FreeType", t[1] / t[0], 5.0);
    }

    // The first draw of each glyph against its later draws, in instructions.
    if (!gShort) {
        const double first = InstructionsOf("nippa-first");
        const double later = InstructionsOf("nippa-again");
        if (first > 0 && later > 0) {
            const double n = static_cast<double>(kanji.size());
            AtMost("a big-font glyph's first draw against its later draws (callgrind, nippa1: " +
                       Fmt("%.0f", first / n) + " and " + Fmt("%.0f", later / n) + " instructions a character)",
                   first / later, 1.5);
        } else {
            gRows.push_back({"a big-font glyph's first draw against its later draws", "valgrind missing", "at most 1.5",
                             false});
        }
    } else {
        gRows.push_back({"a big-font glyph's first draw against its later draws", "skipped (short run)", "", true});
    }

    // The heap a pair takes once every glyph of its big font has been drawn
    // once, and once more after a second and third draw (the displacements
    // are kept from the second on), against the big font's file.
    std::string once, thrice;
    double worst = 0;
    for (const char* big : {"nippa1.shx", "hanzs1.shx", "korea1.shx"}) {
        const HeapReading before = ReadHeap();
        std::unique_ptr<GeneralFont> pair(new GeneralFont(BundledFontPath("linea.shx"), BundledFontPath(big)));
        std::wstring all;
        for (unsigned c = 0x80; c <= 0xFFFF; ++c)
            if (pair->font.HasGlyph(static_cast<wchar_t>(c))) all.push_back(static_cast<wchar_t>(c));
        Sink sink;
        pair->Draw(all, &sink);
        const double size = static_cast<double>(FileSize(BundledFontPath(big)));
        const double afterOnce = static_cast<double>(ReadHeap().liveBytes - before.liveBytes) / size;
        pair->Draw(all, &sink);
        pair->Draw(all, &sink);
        const double afterThrice = static_cast<double>(ReadHeap().liveBytes - before.liveBytes) / size;
        worst = std::max(worst, afterOnce);
        once += (once.empty() ? "" : " / ") + Fmt("%.2f", afterOnce);
        thrice += (thrice.empty() ? "" : " / ") + Fmt("%.1f", afterThrice);
    }
    gRows.push_back({"heap after drawing every glyph of nippa1 / hanzs1 / korea1 once, against the file size (after "
                         "three draws: " +
                         thrice + ")",
                     once, "at most 2", worst <= 2.0});

    // The Unicode font's load against open + read, each in a fresh process.
    const std::string& uni = LargeUnifontPath(20000);
    setenv("SHX_RATIOS_FILE", uni.c_str(), 1);
    const std::vector<double> load = FreshMedians({"load-unifont", "fread-unifont"});
    AtMost("Unicode font of 20,000 glyphs: load against open + read, each in a fresh process", load[0] / load[1], 3.0);
}

}  // namespace shxratios
