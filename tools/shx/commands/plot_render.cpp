/*
 * Turns prepared text into one HPGL or G-code document. The command line fills a PlotOptions, the
 * output name or the given format picks the language, and RenderPlot does the rest: it checks the
 * options, lays out line after line, joins their strokes into one list of pen paths and places
 * them on the page for HPGL. The paths are then put in a shorter order if asked, and written as a
 * string. The output is opened last, so a bad option, a missing font or a drawing too large for
 * the page leaves it untouched.
 */
#include "commands/plot_render.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include <shx/plot_output.h>
#include <shx/stroke_paths.h>

#include "cli/errors.h"
#include "layout/text_lines.h"
#include "output/number_format.h"
#include "output/output_file.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// The fit test in RenderPlot compares width with width and height with height; a drawing is not
// turned to make it fit.
struct PageProfile {
    const char* name;
    double width, height;  // millimetres, landscape
};
// The pages of the usual pen plotters, 40 plotter units a millimetre.
constexpr PageProfile kPages[] = {
    {"a4", 297.0, 210.0}, {"a3", 420.0, 297.0}, {"letter", 279.4, 215.9}, {"tabloid", 431.8, 279.4}};

// The feed is a fallback for when no --feed is given. The two laser entries share tool and feed
// and differ in the dynamic flag alone.
struct MachineProfile {
    const char* name;
    Text::GcodeOptions::Tool tool;
    double feed;
    bool dynamic;
};
constexpr MachineProfile kMachines[] = {
    {"pen-z", Text::GcodeOptions::Tool::kPenZ, 1000.0, false},
    {"pen-servo", Text::GcodeOptions::Tool::kPenServo, 3000.0, false},
    {"laser", Text::GcodeOptions::Tool::kLaser, 600.0, false},
    {"laser-dynamic", Text::GcodeOptions::Tool::kLaser, 600.0, true},
};

// The cast to unsigned char is needed because tolower is undefined for negative values, which the
// bytes of a non-ASCII file name can be where char is signed.
std::string Lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Appends one line's paths to those of the whole text. A path names its steps and its glyph by
// index within its own line, so both are shifted: with 5 steps already present, a path that began
// at step 3 now begins at step 8. The caller passes the number of glyphs in the lines before.
void AppendPaths(Text::StrokePaths& into, const Text::StrokePaths& from, std::uint32_t glyphs) {
    // Has to be read before the insert below, which changes the size.
    const auto steps = static_cast<std::uint32_t>(into.steps.size());
    into.steps.insert(into.steps.end(), from.steps.begin(), from.steps.end());
    for (Text::PathRange p : from.paths) {
        p.first_step += steps;
        p.glyph += glyphs;
        into.paths.push_back(p);
    }
}

std::string StatsLine(const Text::PenStats& s, const char* unit) {
    return "pen down " + FormatNumber(s.pen_down) + " " + unit + ", pen up " + FormatNumber(s.pen_up) + " " + unit +
           ", " + std::to_string(s.lifts) + " lifts";
}

// A drawing's travel in machine units: its lengths scale with the drawing.
Text::PenStats MachineStats(const Text::StrokePaths& paths, const Text::Point& home, double scale) {
    Text::PenStats s = Text::PenStatsOf(paths, home);
    // The two travels are lengths and take the scale; the number of lifts is a count and stays as
    // it is.
    s.pen_down *= scale;
    s.pen_up *= scale;
    return s;
}

// A header or footer typed on one line: "\\n" stands for a line break.
std::string LinesOf(const std::string& typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // A backslash before another character, or at the very end, is copied as it stands. There
        // is no escape for the backslash itself, so a backslash directly followed by n becomes a
        // line break even when another backslash precedes it.
        if (typed[i] == '\\' && i + 1 < typed.size() && typed[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += typed[i];
        }
    }
    return out;
}

}  // namespace

// The parser is given references to the fields of o, so o must outlive the parsing. Scale and
// inches are not registered here: the render command sets them from its own --scale and --units.
void AddPlotOptions(CommandSpec& cmd, PlotOptions& o) {
    cmd.add_option("--device", o.device,
                   "Plotter or machine profile: for HPGL the page, a4 (default), a3, letter or tabloid; for G-code "
                   "pen-z (default), pen-servo, laser or laser-dynamic");
    cmd.add_flag("--order", o.order, "HPGL and G-code: order the pen paths to shorten the travel with the pen up");
    cmd.add_option("--tolerance", o.tolerance,
                   "HPGL and G-code: draw arcs as chords within this distance (mm, or in with --units in) instead "
                   "of as arcs");
    cmd.add_flag("--stats", o.stats,
                 "HPGL and G-code: print the pen-down and pen-up travel and the pen lifts on standard error");
    cmd.add_option("--feed", o.feed, "G-code: drawing feed in units a minute (default: the device's)");
    cmd.add_option("--z-up", o.zUp, "G-code, pen-z: Z of the raised pen")->capture_default_str();
    cmd.add_option("--z-down", o.zDown, "G-code, pen-z: Z of the lowered pen")->capture_default_str();
    cmd.add_option("--laser-power", o.laserPower, "G-code, laser: the S value (default 1000)");
    cmd.add_option("--gcode-header", o.header, "G-code: lines written after the set-up (\\n between lines)");
    cmd.add_option("--gcode-footer", o.footer, "G-code: lines written at the end")->capture_default_str();
}

// A given format wins over the file name: svg with an output named out.plt returns false. Without
// one, out.PLT yields the extension .PLT, then plt, and so HPGL. When the result is false, format
// has not been assigned and must not be read.
bool IsPlotFormat(const std::string& output, const std::string& given, PlotFormat& format) {
    std::string name = Lowered(given);
    if (name.empty() && output != "-") {
        name = Lowered(std::filesystem::u8path(output).extension().u8string());
        if (!name.empty()) name.erase(0, 1);
    }
    if (name == "hpgl" || name == "plt") {
        format = PlotFormat::kHpgl;
        return true;
    }
    if (name == "gcode" || name == "nc" || name == "ngc") {
        format = PlotFormat::kGcode;
        return true;
    }
    return false;
}

int RenderPlot(const PreparedText& text, const PlotOptions& o, PlotFormat format, const std::string& output,
               std::uint64_t drawCallBudget) {
    const char* unit = o.inches ? "in" : "mm";
    // The tests are written as a negated range so that NaN, for which both comparisons are false,
    // is refused too. Zero is excluded because the scale is a divisor further down.
    if (!(o.scale > 0 && o.scale <= 1e6)) return FailUsage("--scale must lie above 0 and at most 1000000");
    if (!(o.tolerance >= 0 && o.tolerance <= 1e6)) return FailUsage("--tolerance must lie between 0 and 1000000");
    const PageProfile* page = nullptr;
    const MachineProfile* machine = nullptr;
    if (format == PlotFormat::kHpgl) {
        const std::string want = o.device.empty() ? "a4" : Lowered(o.device);
        // Keeps the entry whose name matches and leaves page null if none does. The pointer refers
        // to the constant table, so it stays valid; a non-null page later also marks the HPGL
        // case.
        for (const PageProfile& p : kPages) page = want == p.name ? &p : page;
        if (page == nullptr) return FailUsage("--device for HPGL must be a4, a3, letter or tabloid");
        if (o.inches) return FailUsage("HPGL is written in millimetres: leave out --units in");
    } else {
        const std::string want = o.device.empty() ? "pen-z" : Lowered(o.device);
        for (const MachineProfile& m : kMachines) machine = want == m.name ? &m : machine;
        if (machine == nullptr) return FailUsage("--device for G-code must be pen-z, pen-servo, laser or laser-dynamic");
        if (!(o.feed >= 0 && o.feed <= 1e6)) return FailUsage("--feed must lie between 0 and 1000000");
        if (!(o.laserPower >= 0 && o.laserPower <= 1e6)) {
            return FailUsage("--laser-power must lie between 0 and 1000000");
        }
    }

    std::string error;
    TextLines lines;
    if (!lines.Open(text.fonts, error)) return Fail(error);
    if (!lines.Set(text.lines, text.placement, text.escapes, text.limits, error)) return Fail(error);
    lines.SetParagraph(text.paragraph);
    lines.SetGeometryLimit(drawCallBudget);
    Text::StrokePaths paths;
    Text::Box ink;
    MissingGlyphs missing;
    std::uint64_t calls = 0;
    std::uint32_t glyphs = 0;
    Text::Result laid;
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        if (!lines.Layout(i, laid, error)) return Fail(error);
        calls += laid.segments.size() + laid.arcs.size() + laid.circles.size();
        // The total runs over the lines laid out so far, and the text is given up as soon as it
        // passes the budget, before this line's paths are added. A budget of 0 means no limit.
        if (drawCallBudget != 0 && calls > drawCallBudget) return Fail(TooMuchGeometry(drawCallBudget));
        missing.Add(laid);
        if (!laid.ink.empty()) {
            ink.min_x = ink.empty() ? laid.ink.min_x : std::min(ink.min_x, laid.ink.min_x);
            ink.min_y = ink.empty() ? laid.ink.min_y : std::min(ink.min_y, laid.ink.min_y);
            ink.max_x = ink.empty() ? laid.ink.max_x : std::max(ink.max_x, laid.ink.max_x);
            ink.max_y = ink.empty() ? laid.ink.max_y : std::max(ink.max_y, laid.ink.max_y);
        }
        AppendPaths(paths, Text::PathsOf(laid), glyphs);
        glyphs += static_cast<std::uint32_t>(laid.glyphs.size());
    }
    if (int status = ReportMissing(missing, text)) return status;

    // HPGL: the drawing's lower left corner at the margin of the page, which it must fit.
    Text::Point offset;
    Text::Point home;
    if (page != nullptr && !ink.empty()) {
        // A page point is the drawing point times the scale plus the offset. With a left edge at
        // -2, scale 2 and margin 10, the offset is 14: the edge lands at -4 + 14 = 10, and home
        // becomes -7, the drawing point that falls on page position 0.
        offset = Text::Point{o.margin - ink.min_x * o.scale, o.margin - ink.min_y * o.scale};
        const double w = (ink.max_x - ink.min_x) * o.scale, h = (ink.max_y - ink.min_y) * o.scale;
        // An exact fit passes. On a4 with margins of 10 the drawing may be up to 277 by 190 mm.
        if (w + 2 * o.margin > page->width || h + 2 * o.margin > page->height) {
            return Fail("the drawing is " + FormatNumber(w) + " x " + FormatNumber(h) + " mm and does not fit the " +
                        page->name + " page (" + FormatNumber(page->width) + " x " + FormatNumber(page->height) +
                        " mm with " + FormatNumber(o.margin) + " mm margins); lower -H or --scale");
        }
        // The pen starts in the page's corner, which the drawing sits at.
        home = Text::Point{-offset.x / o.scale, -offset.y / o.scale};
    }
    // Taken before the paths are replaced by their ordered form, and from the same home as the
    // later figure, so that the two can be compared.
    const Text::PenStats before = MachineStats(paths, home, o.scale);
    if (o.order) {
        Text::OrderOptions order;
        order.home = home;
        paths = Text::OrderPaths(paths, order);
    }

    std::string document;
    if (format == PlotFormat::kHpgl) {
        Text::HpglOptions h;
        h.scale = o.scale;
        h.offset = offset;
        // A tolerance of 0 keeps arcs as arcs and leaves the writer's own default tolerance in
        // place; any larger value turns arcs off and sets the chord distance.
        h.arcs = o.tolerance == 0;
        if (o.tolerance > 0) h.tolerance = o.tolerance;
        document = Text::WriteHpgl(paths, h);
    } else {
        Text::GcodeOptions g;
        g.tool = machine->tool;
        g.laser_dynamic = machine->dynamic;
        // Zero stands for not given: pen-servo without --feed gets 3000, with --feed 1200 it gets
        // 1200.
        g.feed = o.feed > 0 ? o.feed : machine->feed;
        g.scale = o.scale;
        g.inches = o.inches;
        g.z_up = o.zUp;
        g.z_down = o.zDown;
        // With 0 the default in GcodeOptions stays, so --laser-power 0 has the same effect as
        // leaving the option out.
        if (o.laserPower > 0) g.laser_power = o.laserPower;
        g.arcs = o.tolerance == 0;
        if (o.tolerance > 0) g.tolerance = o.tolerance;
        g.header = LinesOf(o.header);
        g.footer = LinesOf(o.footer);
        document = Text::WriteGcode(paths, g);
    }
    // The figures go to standard error because the document itself may be going to standard
    // output.
    if (o.stats) {
        const Text::PenStats after = MachineStats(paths, home, o.scale);
        std::string line = "shx: " + StatsLine(after, unit);
        if (o.order) line += " (in drawing order: " + StatsLine(before, unit) + ")";
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    OutputFile file;
    if (!file.Open(output, error)) return Fail(error);
    if (!file.Write(document)) {
        // Write gives no message of its own; Finish is called here to obtain the reason.
        std::string why;
        file.Finish(why);
        return Fail(why);
    }
    return file.Commit(error) ? 0 : Fail(error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
