#include "cli/text_options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/font_locator.h"
#include "layout/text_units.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kPi = 3.141592653589793;

void SplitLines(const std::string& text, std::vector<std::string>& lines) {
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (text.empty()) lines.push_back(std::string());
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the text file " + path;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool Finite(double v) {
    return std::isfinite(v);
}

// "X,Y": two finite numbers and nothing else.
bool ParsePoint(const std::string& text, double& x, double& y) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string a = text.substr(0, comma), b = text.substr(comma + 1);
    char* end = nullptr;
    x = std::strtod(a.c_str(), &end);
    if (a.empty() || *end != 0) return false;
    y = std::strtod(b.c_str(), &end);
    if (b.empty() || *end != 0) return false;
    return Finite(x) && Finite(y);
}

}  // namespace

void AddTextOptions(CLI::App& cmd, TextOptions& o) {
    cmd.footer(
        "A Unicode font given with --unifont is drawn by the library's Unicode font engine, which reads the "
        "escape sequences %%d (degree sign), %%p (plus-minus), %%c (diameter), %%o and %%u (overscore and "
        "underscore on and off) and %%nnn (the character of decimal code nnn). Given with --font it is drawn "
        "through the general font object, character by character, without escapes. Fonts are found by path, "
        "or by name among the bundled fonts (linea, serifa, scripta, fraktura, polyglot).");
    cmd.add_option("text", o.texts, "Lines of text (each argument, and each line within one, on its own line)");
    cmd.add_option("-f,--font", o.font,
                   "Normal font: a shapes font, a big font or a Unicode font (a path, or the name of a bundled "
                   "font); default: the bundled linea");
    cmd.add_option("-b,--bigfont", o.bigFont, "Big font (extended font) for double-byte characters");
    cmd.add_option("-u,--unifont", o.uniFont,
                   "Unicode font drawn by its own engine, with escape sequences such as %%d; not with --font or "
                   "--bigfont");
    cmd.add_option("-H,--height", o.height, "Height of the font's ascent (its capitals) in drawing units")
        ->capture_default_str();
    cmd.add_option("-r,--rotation", o.rotationDeg, "Rotation of the baseline, degrees counter-clockwise")
        ->capture_default_str();
    cmd.add_option("-w,--width-factor", o.widthFactor, "Horizontal stretch of the glyphs")->capture_default_str();
    cmd.add_option("--oblique", o.obliqueDeg, "Slant of the glyphs in degrees; positive leans them right")
        ->capture_default_str();
    cmd.add_flag("--backward", o.backward, "Mirror each glyph in x");
    cmd.add_flag("--upside-down", o.upsideDown, "Mirror each glyph in y");
    cmd.add_option("--at", o.at, "Insertion point of the first line: X,Y (for a negative X write --at=-5,2)");
    cmd.add_option("--line-spacing", o.lineSpacing, "Baseline to baseline distance as a multiple of the height")
        ->capture_default_str();
    cmd.add_flag("--no-escapes", o.noEscapes, "Unicode font: draw %% sequences as they stand");
    cmd.add_option("-i,--input", o.textFile, "Read the lines of text from a UTF-8 file (- for standard input)");
    cmd.add_option("--measure", o.measure,
                   "What the measured box takes in: all (strokes and pen-up moves, so also the advance) or "
                   "strokes (pen-down strokes only)")
        ->check(CLI::IsMember({"all", "strokes"}))
        ->capture_default_str();
}

bool PrepareText(const TextOptions& o, PreparedText& out, std::string& error) {
    if (!(Finite(o.height) && o.height > 0)) {
        error = "--height must be a positive number";
        return false;
    }
    if (!(Finite(o.widthFactor) && o.widthFactor > 0)) {
        error = "--width-factor must be a positive number";
        return false;
    }
    if (!Finite(o.rotationDeg)) {
        error = "--rotation must be a number";
        return false;
    }
    if (!(Finite(o.obliqueDeg) && std::fabs(o.obliqueDeg) <= 85)) {
        error = "--oblique must lie between -85 and 85 degrees";
        return false;
    }
    if (!(Finite(o.lineSpacing) && o.lineSpacing >= 0)) {
        error = "--line-spacing must be a number of at least 0";
        return false;
    }
    double atX = 0.0, atY = 0.0;
    if (!o.at.empty() && !ParsePoint(o.at, atX, atY)) {
        error = "--at needs two numbers, X,Y";
        return false;
    }
    if (!o.uniFont.empty() && (!o.font.empty() || !o.bigFont.empty())) {
        error = "--unifont cannot be combined with --font or --bigfont";
        return false;
    }
    if (!o.texts.empty() && !o.textFile.empty()) {
        error = "give the text either as arguments or with --input, not both";
        return false;
    }

    out = PreparedText();
    if (!o.uniFont.empty()) {
        out.fonts.unicode = ResolveFontPath(o.uniFont);
    } else {
        out.fonts.normal = ResolveFontPath(o.font.empty() ? kDefaultFontName : o.font);
        if (!o.bigFont.empty()) out.fonts.big = ResolveFontPath(o.bigFont);
    }

    Placement& p = out.placement;
    p.height = o.height;
    p.rotation = o.rotationDeg * kPi / 180.0;
    p.widthFactor = o.widthFactor;
    p.oblique = o.obliqueDeg * kPi / 180.0;
    p.backward = o.backward;
    p.upsideDown = o.upsideDown;
    p.x = atX;
    p.y = atY;
    p.lineSpacing = o.lineSpacing;
    out.strokesOnly = o.measure == "strokes";
    out.escapes = !o.noEscapes;

    if (!o.textFile.empty()) {
        std::string text;
        if (!ReadTextFile(o.textFile, text, error)) return false;
        SplitLines(text, out.lines);
    } else {
        for (const std::string& t : o.texts) SplitLines(t, out.lines);
    }
    if (out.lines.empty()) {
        error = "no text given";
        return false;
    }
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        std::u32string cps;
        std::string why;
        if (!DecodeUtf8(out.lines[i], cps, why)) {
            error = "line " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        // The library's texts end at a zero unit, and a zero character is the
        // font information, which is never drawn.
        if (cps.find(U'\0') != std::u32string::npos) {
            error = "line " + std::to_string(i + 1) + " holds a NUL character";
            return false;
        }
        out.lineUnits.push_back(ToUnits(cps));
    }
    return true;
}

MeasuredText MeasureLines(TextLayout& layout, const PreparedText& text) {
    MeasuredText m;
    for (std::size_t i = 0; i < text.lineUnits.size(); ++i) {
        double x, y;
        text.placement.LineStart(i, x, y);
        m.lines.push_back(layout.Measure(x, y, text.lineUnits[i], text.strokesOnly));
        m.all.Add(m.lines.back());
    }
    return m;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
