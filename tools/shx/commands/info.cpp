// shx info: what a font file holds.
#include "cli/command_line.h"

#include <cstdio>
#include <memory>

#include "commands/chart_glyphs.h"
#include "commands/commands.h"
#include "commands/glyph_health.h"
#include "output/atomic_output.h"
#include "inspect/font_file_info.h"
#include "cli/font_locator.h"
#include "convert/hershey_convert.h"
#include "output/number_format.h"
#include "layout/text_units.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct InfoOptions {
    std::string font;
    bool json = false;
    // Affects the text output only; the JSON form carries every range in any case.
    bool coverage = false;
};

// Lines of at most this many characters; the coverage of a big font, a few
// thousand ranges, is summed up unless --coverage asks for every range.
constexpr std::size_t kLineWidth = 100;
// Counts the ranges and their separators, not the words before them or the key column.
constexpr std::size_t kSummaryWidth = 160;
// Must equal the width AddLine pads its keys to, or wrapped lines no longer sit under the first
// value.
constexpr std::size_t kKeyWidth = 17;

// The ranges, wrapped at kLineWidth after the key; all of them, or those
// that fit kSummaryWidth characters and a count of the rest.
std::string CoverageLines(const GlyphHealth& h, bool all) {
    std::string out = std::to_string(h.characters) + " characters in " + std::to_string(h.coverage.size()) +
                      (h.coverage.size() == 1 ? " range" : " ranges");
    // Without ranges the result is just the counts, with no colon after them.
    if (h.coverage.empty()) return out;
    const std::vector<std::string> ranges = CoverageRanges(h);
    // From here line is the row being filled and out holds the finished rows. The counts open the
    // first row, so they take part in its width.
    std::string line = out + ":";
    out.clear();
    std::size_t shown = 0, written = 0;
    for (const std::string& r : ranges) {
        // Each range shown adds its length and two for the separator. Ranges like "U+0020-U+007E"
        // have 13 characters and add 15: after ten of them written is 150, and 150 + 13 exceeds
        // 160, so the eleventh is left out.
        if (!all && written + r.size() > kSummaryWidth) break;
        // Adds up the key column, the row so far, a blank, the range and its comma. A range that
        // would pass kLineWidth starts a new row, indented by the key column.
        if (kKeyWidth + line.size() + 1 + r.size() + 1 > kLineWidth) {
            out += line + "\n" + std::string(kKeyWidth, ' ');
            line.clear();
        } else if (!line.empty()) {
            line += ' ';
        }
        // The comma depends on the font's last range, not the last one shown, so a list that is
        // cut short ends in a comma before the dots.
        line += r + (shown + 1 < ranges.size() ? "," : "");
        written += r.size() + 2;
        ++shown;
    }
    out += line;
    if (shown < ranges.size()) {
        out += " ...\n" + std::string(kKeyWidth, ' ') + "and " + std::to_string(ranges.size() - shown) +
               " more ranges (--coverage lists them all, --json as numbers)";
    }
    return out;
}

// Short fixed keys for the JSON output, apart from the wording KindName gives for people. A value
// outside the three kinds falls through to an empty string.
const char* KindKey(FontKind k) {
    switch (k) {
        case FontKind::kShapes:
            return "shapes";
        case FontKind::kBigFont:
            return "bigfont";
        case FontKind::kUnifont:
            return "unifont";
    }
    return "";
}

// True when the stored name ends in the Hershey mark. The length is compared first, because the
// unsigned subtraction below would wrap around for a name shorter than the mark.
bool IsHersheyFont(const FontFileInfo& f) {
    const std::string mark = kHersheyNameMark;
    return f.infoName.size() >= mark.size() &&
           f.infoName.compare(f.infoName.size() - mark.size(), mark.size(), mark) == 0;
}

void AddLine(std::string& out, const char* key, const std::string& value) {
    std::string k = std::string(key) + ":";
    // The value starts in column 17, or one blank after a longer key: "file:" gets 12 blanks,
    // "character width:" with its 16 characters gets one.
    k.resize(std::max<std::size_t>(k.size() + 1, 17), ' ');
    out += k + value + "\n";
}

int RunInfo(const InfoOptions& o) {
    std::string path, error;
    if (!LocateFont(o.font, path, error)) return Fail(error);
    FontFileInfo f;
    if (!ReadFontFile(path, f, error)) return Fail(error);

    // The font as the library loads it: a text font (the normal font of a
    // pair, which also takes a big font) or, for a Unicode font, its engine.
    bool loadable = true;
    std::string notLoadable;
    // Starts from the values in the file; a big font or a shape file that is not loaded keeps
    // them, while other fonts take those of the loaded font below.
    int ascent = f.above, descent = f.below;
    GlyphHealth health;
    // Such a file is described but never opened as a font, so health stays empty: the coverage
    // shows no characters and no damage is reported.
    if (f.kind == FontKind::kShapes && f.firstCode != 0) {
        loadable = false;
        notLoadable = "a shape file: the library takes only shapes fonts whose codes start at 0 as text fonts";
    } else {
        ChartFont font;
        // A failure to open ends the command with an error, unlike damaged glyphs, which are only
        // reported.
        if (!OpenChartFont(f, font, error)) return Fail(error);
        if (f.kind != FontKind::kBigFont) {
            ascent = font.font.ascent();
            descent = font.font.descent();
        }
        // Glyphs are assessed at the default style's height, so the result does not depend on any
        // option.
        health = AssessGlyphs(ChartGlyphs(f, font, Text::Style().height));
    }
    // A font whose reachable glyphs fail to draw loads, but is damaged.
    const std::string loads = !loadable            ? "no, " + notLoadable
                              : health.damaged == 0 ? std::string("yes")
                                                    : "damaged: " + std::to_string(health.damaged) + " glyph" +
                                                          (health.damaged == 1 ? " does" : "s do") +
                                                          " not draw as stored (first " + health.firstDamage + ")";
    const std::string storedName = StoredName(path, f.kind);
    // Worked out from the stored name rather than the file's contents; 0 for fonts of other kinds,
    // whose output does not show it.
    const int encodingClass = f.kind == FontKind::kBigFont ? BigFontEncodingClass(storedName) : 0;
    // Converted for printing only; IsHersheyFont compares the bytes as stored.
    const std::string name = Latin1ToUtf8(f.infoName);
    const bool hershey = IsHersheyFont(f);
    // A font without characters has no lowest or highest code to show, so the text says "none".
    std::string codes = f.CharacterCount() != 0
                            ? HexCode(f.lowestCode) + " to " + HexCode(f.highestCode) + " (" +
                                  std::to_string(f.lowestCode) + " to " + std::to_string(f.highestCode) + ")"
                            : "none";
    // The range the header declares can be wider than the codes in use, so both are given.
    if (f.kind == FontKind::kShapes) {
        codes += ", header range " + std::to_string(f.firstCode) + " to " + std::to_string(f.lastCode);
    }

    std::string out;
    if (o.json) {
        // Takes the widest signed type, so that sizes and counts go through it after a cast.
        auto num = [](long long v) { return std::to_string(v); };
        out = "{\n";
        out += "  \"file\": " + JsonString(path) + ",\n";
        out += "  \"kind\": " + JsonString(KindKey(f.kind)) + ",\n";
        out += "  \"version\": " + JsonString(f.version) + ",\n";
        out += "  \"fileSize\": " + num(static_cast<long long>(f.fileSize)) + ",\n";
        out += "  \"lowestCode\": " + num(f.lowestCode) + ",\n";
        out += "  \"highestCode\": " + num(f.highestCode) + ",\n";
        if (f.kind == FontKind::kShapes) {
            out += "  \"firstCode\": " + num(f.firstCode) + ",\n";
            out += "  \"lastCode\": " + num(f.lastCode) + ",\n";
        }
        out += "  \"characters\": " + num(static_cast<long long>(f.CharacterCount())) + ",\n";
        out += "  \"hasFontInfo\": " + std::string(f.hasInfo ? "true" : "false") + ",\n";
        out += "  \"name\": " + JsonString(name) + ",\n";
        out += "  \"storedName\": " + JsonString(storedName) + ",\n";
        out += "  \"ascent\": " + num(ascent) + ",\n";
        out += "  \"descent\": " + num(descent) + ",\n";
        out += "  \"modes\": " + num(f.modes) + ",\n";
        if (f.kind == FontKind::kUnifont) {
            out += "  \"encoding\": " + num(f.encoding) + ",\n";
            out += "  \"type\": " + num(f.type) + ",\n";
        }
        if (f.kind == FontKind::kBigFont) {
            out += "  \"encodingClass\": " + num(encodingClass) + ",\n";
            out += "  \"encodingClassName\": " + JsonString(EncodingClassName(encodingClass)) + ",\n";
            out += "  \"indexSize\": " + num(f.bigIndexSize) + ",\n";
            out += "  \"escapeRanges\": " + num(f.escapeRanges) + ",\n";
            // A file that gives no character width is shown with 1, here and in the text form.
            out += "  \"charWidth\": " + num(f.hasCharWidth ? f.charWidth : 1) + ",\n";
        }
        // Stays true for a font with damaged glyphs, since it still loads; the damage is told
        // under its own key.
        out += "  \"loadable\": " + std::string(loadable ? "true" : "false") + ",\n";
        out += "  \"coverage\": " + CoverageJson(health) + ",\n";
        // Cuts the leading "damaged: " from loads, which leaves text such as "2 glyphs do not draw
        // as stored". The cut fits because a count above 0 occurs only for a font that was opened,
        // and then loads begins with that word.
        out += "  \"damaged\": " +
               (health.damaged == 0 ? std::string("null") : JsonString(loads.substr(std::string("damaged: ").size()))) +
               ",\n";
        // The last member, so it closes the object and has no comma after it.
        out +=
            "  \"acknowledgement\": " + (hershey ? JsonString(kHersheyAcknowledgement) : std::string("null")) + "\n}\n";
    } else {
        AddLine(out, "file", path);
        AddLine(out, "kind", KindName(f.kind));
        AddLine(out, "version", f.version);
        AddLine(out, "file size", std::to_string(f.fileSize) + " bytes");
        AddLine(out, "codes", codes);
        AddLine(
            out, "shapes",
            std::to_string(f.CharacterCount()) + (f.hasInfo ? " and the font information" : ", no font information"));
        // Tells a font without font information, "(none)", from one whose information holds an
        // empty name, "(unnamed)".
        AddLine(out, "name", !f.hasInfo ? "(none)" : name.empty() ? "(unnamed)" : name);
        AddLine(out, "stored name", storedName);
        AddLine(out, "ascent", std::to_string(ascent));
        AddLine(out, "descent", std::to_string(descent));
        AddLine(out, "modes", std::to_string(f.modes));
        if (f.kind == FontKind::kUnifont) {
            AddLine(out, "encoding",
                    std::to_string(f.encoding) + (f.encoding == 0   ? " (Unicode codes)"
                                                  : f.encoding == 2 ? " (a collection of shapes)"
                                                                    : ""));
            AddLine(out, "type", std::to_string(f.type));
        }
        if (f.kind == FontKind::kBigFont) {
            AddLine(out, "encoding class",
                    std::to_string(encodingClass) + " (" + EncodingClassName(encodingClass) + ", from the file name)");
            AddLine(out, "index size", std::to_string(f.bigIndexSize) + " slots");
            AddLine(out, "escape ranges", std::to_string(f.escapeRanges));
            AddLine(out, "character width", std::to_string(f.hasCharWidth ? f.charWidth : 1));
        }
        // The short form unless --coverage was given; its further rows are already indented to fit
        // under this value.
        AddLine(out, "coverage", CoverageLines(health, o.coverage));
        AddLine(out, "loads", loads);
        if (hershey) out += "acknowledgement:\n" + std::string(kHersheyAcknowledgement);
    }
    // Both forms end here in a single write, so an error found earlier leaves standard output
    // empty.
    return WriteOutputFile("-", out, error) ? 0 : Fail(error);
}

}  // namespace

Command AddInfoCommand(CommandSpec& main) {
    // The parser's bound fields and the lambda below share this one object.
    auto o = std::make_shared<InfoOptions>();
    CommandSpec* cmd = main.add_subcommand(
        "info", "Describe a font: kind, version, codes, shapes, ascent and descent, encoding, name, size");
    cmd->add_option("font", o->font, "Font file (or the name of a bundled font)")->required();
    cmd->add_flag("--json", o->json, "Print JSON instead of text");
    cmd->add_flag("--coverage", o->coverage,
                  "List every range of characters the font covers (by default a long list is cut short)");
    cmd->footer("Fonts converted from the Hershey data (their name ends in \"" + std::string(kHersheyNameMark) +
                "\") are shown with the acknowledgement the Hershey licence asks for.");
    return {cmd, [o] { return RunInfo(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
