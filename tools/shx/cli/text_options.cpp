/*
 * Carries the shared text options from declaration to checked input for the layout. AddTextOptions
 * binds them to a TextOptions, which the parser fills; PrepareText then checks the values,
 * resolves the fonts, reads and splits the text and fills a PreparedText. Checks of the command
 * line come before any font lookup or file access, so the exit status tells a misused option from
 * a failure at run time. ReportMissing takes the same PreparedText later, together with the count
 * of missing glyphs, to choose between a warning and an error.
 */
#include "cli/text_options.h"

#include "cli/command_line.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/font_locator.h"
#include "input/input_file.h"
#include "cli/errors.h"
#include "output/number_format.h"
#include "layout/text_units.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {


// Lines end at "\n", "\r\n" or "\r", as the library ends them; a line end at
// the very end closes the last line instead of opening an empty one.
void SplitLines(const std::string& text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the "\n" of a "\r\n" pair; otherwise the pair would count as two line ends
        // and add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // "a\n" leaves start at the size, so nothing is added after "a". An empty text still gives one
    // empty line, and "a\n\nb" keeps its empty middle line.
    if (start < text.size() || text.empty()) lines.push_back(text.substr(start));
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    return ReadInputFile(path, "the text file", kMaxTextFileSize, true, text, error);
}


std::string FormatLimit(double v) {
    return FormatNumber(v);
}

// "X,Y": two finite numbers and nothing else.
bool ParsePoint(const std::string& text, double& x, double& y) {
    // Only the first comma splits. In "1,2,3" the second part is "2,3", where the number stops at
    // the comma and the text is refused.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const std::string a = text.substr(0, comma), b = text.substr(comma + 1);
    char* end = nullptr;
    x = std::strtod(a.c_str(), &end);
    // For an empty string, strtod stops at the terminator just as it does after a complete number,
    // so emptiness needs its own test. Anything left after the number, even a space, is refused.
    if (a.empty() || *end != 0) return false;
    y = std::strtod(b.c_str(), &end);
    if (b.empty() || *end != 0) return false;
    // strtod also accepts "inf" and "nan" and returns infinity for a number too large; the range
    // test refuses them all. x and y may already have been overwritten when the result is false.
    return InRange(x, -kMaxCoordinate, kMaxCoordinate) && InRange(y, -kMaxCoordinate, kMaxCoordinate);
}

}  // namespace

// Each option writes straight into o, so o must live until the parse is over. It must also hold
// its defaults by now, because capture_default_str takes the text for the help from the current
// values.
void AddTextOptions(CommandSpec& cmd, TextOptions& o) {
    // The footer is plain text, not a printf format, so a doubled percent sign appears doubled in
    // the help, as the user must type it.
    cmd.footer(
        "Every font reads the escape sequences %%d (degree sign), %%p (plus-minus), %%c (diameter), %%% (a "
        "percent sign), %%o and %%u (overscore and underscore on and off) and %%nnn (the character of decimal "
        "code nnn); --no-escapes draws them as they stand. A TAB moves to the next stop, every 4 x height "
        "along the line. A byte-order mark at the start of --input is skipped. A character the font has no "
        "glyph for is drawn as the font's fallback (its question mark) with a warning on standard error "
        "that counts them and names the first few (U+XXXX); --strict makes that an error. Fonts are found "
        "by path, or by name (any case, with or without .shx) in the folders of SHX_FONT_PATH and then "
        "among the bundled fonts; shx fonts lists them.");
    // A name without dashes makes this a positional argument, and the vector collects as many of
    // them as are given.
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
    cmd.add_flag("--backward", o.backward, "Mirror the text about the insertion point along the baseline");
    cmd.add_flag("--upside-down", o.upsideDown,
                 "Mirror the text about the insertion point across the baseline: the glyphs stand on their heads "
                 "and the lines of a block follow each other upwards, as in a mirror");
    // Points are kept as text and parsed in PrepareText, where an empty string means that the
    // option was not given.
    cmd.add_option("--at", o.at,
                   "Insertion point, where --align puts the text (by default the first line's baseline starts "
                   "there): X,Y (for a negative X write --at=-5,2)");
    cmd.add_option("--align", o.align,
                   "Justification of the block of lines about the insertion point: " + std::string(kAlignmentChoices) +
                       "; aligned and fit fill --at to --to with the widest line (aligned scales the height, fit "
                       "the width); default: baseline-left");
    cmd.add_option("--to", o.to, "End of the baseline for --align aligned and fit: X,Y");
    cmd.add_option("--width", o.width,
                   "Wrap each line of the text as a paragraph at this width (drawing units), where the Unicode "
                   "line-breaking rules allow; --align center, right, justify and justify-all then also set how "
                   "each line sits in the width; default: 0, no wrapping");
    cmd.add_option("--first-indent", o.firstIndent,
                   "Extra indent of each paragraph's first line in drawing units (negative down to -(--left-indent))");
    cmd.add_option("--left-indent", o.leftIndent, "Indent of every line of a paragraph in drawing units");
    cmd.add_option("--line-distance", o.lineDistance,
                   "Baseline to baseline distance in drawing units, instead of --line-spacing");
    cmd.add_option("--line-spacing", o.lineSpacing, "Baseline to baseline distance as a multiple of the height")
        ->capture_default_str();
    cmd.add_flag("--no-escapes", o.noEscapes, "Draw %% sequences as they stand");
    cmd.add_flag("--strict", o.strict,
                 "Fail (exit 1, nothing written) when a character has no glyph in the font, instead of warning");
    cmd.add_option("-i,--input", o.textFile, "Read the lines of text from a UTF-8 file (- for standard input)");
    // As only these two words pass, PrepareText need only compare with "strokes" and can treat
    // anything else as "all".
    cmd.add_option("--measure", o.measure,
                   "What the measured box takes in: all (strokes and pen-up moves, so also the advance) or "
                   "strokes (pen-down strokes only)")
        ->check_member({"all", "strokes"})
        ->capture_default_str();
    // This binds the unsigned 64-bit overload of add_option, whose digit check refuses a sign or a
    // fraction.
    cmd.add_option("--work-limit", o.workLimit,
                   "Work each line may take, in the library's units (about one command of a glyph's program); it "
                   "stops a hostile font; 0: no limit")
        ->capture_default_str();
}

// Works in two stages. Up to the reset of out, each failure is a usage error and out is untouched;
// after it, failures return kExitFailure and out may be partly filled. Every nonzero return sets
// error and prints nothing, which leaves the report to the caller.
int PrepareText(const TextOptions& o, PreparedText& out, std::string& error) {
    auto usage = [&error](const std::string& message) {
        error = message;
        return kExitUsage;
    };
    // InRange includes its lower bound, so zero is excluded separately. NaN fails InRange, so it
    // is caught here too.
    if (!InRange(o.height, 0, kMaxHeight) || o.height == 0) {
        return usage("--height must be a positive number of at most " + FormatLimit(kMaxHeight));
    }
    if (!InRange(o.widthFactor, 0, kMaxWidthFactor) || o.widthFactor == 0) {
        return usage("--width-factor must be a positive number of at most " + FormatLimit(kMaxWidthFactor));
    }
    if (!InRange(o.rotationDeg, -kMaxRotation, kMaxRotation)) {
        return usage("--rotation must be a number of degrees between -" + FormatLimit(kMaxRotation) + " and " +
                     FormatLimit(kMaxRotation));
    }
    if (!InRange(o.obliqueDeg, -85, 85)) return usage("--oblique must lie between -85 and 85 degrees");
    if (!InRange(o.lineSpacing, 0, kMaxLineSpacing)) {
        return usage("--line-spacing must be a number between 0 and " + FormatLimit(kMaxLineSpacing));
    }
    // Without --at the insertion point is the origin.
    double atX = 0.0, atY = 0.0;
    if (!o.at.empty() && !ParsePoint(o.at, atX, atY)) {
        return usage("--at needs two numbers, X,Y, each between -" + FormatLimit(kMaxCoordinate) + " and " +
                     FormatLimit(kMaxCoordinate));
    }
    if (!InRange(o.width, 0, kMaxCoordinate)) {
        return usage("--width must be a number between 0 (no wrapping) and " + FormatLimit(kMaxCoordinate));
    }
    // The left indent is checked first because it sets the lower bound of the other: with a left
    // indent of 5, a first indent of -5 starts the line at 0 and passes, while -6 would start it
    // left of the paragraph's edge and is refused.
    if (!InRange(o.leftIndent, 0, kMaxCoordinate) || !InRange(o.firstIndent, -o.leftIndent, kMaxCoordinate)) {
        return usage("--left-indent must be a number of at least 0, --first-indent one of at least -(--left-indent)");
    }
    if (!InRange(o.lineDistance, 0, kMaxCoordinate)) {
        return usage("--line-distance must be a number of at least 0 (0: --line-spacing counts)");
    }
    // These defaults stand when --align is not given. Whether wrapping is on is passed to the
    // parser of the alignment, since a width lets the alignment also govern the lines within it.
    Text::HAlign halign = Text::HAlign::kLeft;
    Text::VAlign valign = Text::VAlign::kBaseline;
    Text::ParagraphAlign paragraphAlign = Text::ParagraphAlign::kLeft;
    if (!o.align.empty() && !ParseParagraphAlignment(o.align, o.width > 0, halign, valign, paragraphAlign)) {
        return usage("--align takes " + std::string(kAlignmentChoices) + ", not \"" + o.align + "\"");
    }
    // Taken from the parsed alignment rather than from the option's text. The two checks below
    // make --to and these two alignments require each other, so a stray --to is reported instead
    // of ignored.
    const bool twoPoints = halign == Text::HAlign::kAligned || halign == Text::HAlign::kFit;
    double toX = 0.0, toY = 0.0;
    if (twoPoints && o.to.empty()) return usage("--align " + o.align + " needs the end of the baseline: --to X,Y");
    if (!twoPoints && !o.to.empty()) return usage("--to is the end of the baseline of --align aligned or fit");
    if (!o.to.empty() && !ParsePoint(o.to, toX, toY)) {
        return usage("--to needs two numbers, X,Y, each between -" + FormatLimit(kMaxCoordinate) + " and " +
                     FormatLimit(kMaxCoordinate));
    }
    // Two equal points give a baseline with no length and no direction. The parsed numbers are
    // compared, not the texts: "--to 0,0" without --at is refused, because the insertion point is
    // then the origin.
    if (twoPoints && toX == atX && toY == atY) return usage("--to must differ from the insertion point (--at)");
    if (!o.uniFont.empty() && (!o.font.empty() || !o.bigFont.empty())) {
        return usage("--unifont cannot be combined with --font or --bigfont");
    }
    Text::Paragraph para;
    para.width = o.width;
    para.align = paragraphAlign;
    para.first_indent = o.firstIndent;
    para.left_indent = o.leftIndent;
    para.exact_line_distance = o.lineDistance;
    // Any single setting away from its default makes the paragraph not plain. --line-distance 12
    // alone is enough, even with no width, and then the text goes to the library as one piece.
    const bool plainParagraph = para.width == 0 && para.align == Text::ParagraphAlign::kLeft &&
                                para.first_indent == 0 && para.left_indent == 0 && para.exact_line_distance == 0;
    if (!plainParagraph && twoPoints) return usage("--align aligned and fit cannot wrap or indent: --to sets the width");
    if (!o.texts.empty() && !o.textFile.empty()) {
        return usage("give the text either as arguments or with --input, not both");
    }
    // An empty argument still counts as text: texts then holds one entry, which becomes one empty
    // line.
    if (o.texts.empty() && o.textFile.empty()) return usage("no text given");

    // Clears whatever an earlier call left, above all the lines, which are only appended to below.
    out = PreparedText();
    out.paragraph = para;
    if (!o.uniFont.empty()) {
        // Either the Unicode font or the normal font gets a path, never both; ReportMissing relies
        // on this to tell which one was used.
        if (!LocateFont(o.uniFont, out.fonts.unicode, error)) return kExitFailure;
    } else {
        // A big font given alone is still paired with a normal font, here the default one.
        if (!LocateFont(o.font.empty() ? kDefaultFontName : o.font, out.fonts.normal, error)) return kExitFailure;
        if (!o.bigFont.empty() && !LocateFont(o.bigFont, out.fonts.big, error)) return kExitFailure;
    }

    Placement& p = out.placement;
    p.height = o.height;
    p.rotation = o.rotationDeg;
    p.width_factor = o.widthFactor;
    p.oblique = o.obliqueDeg;
    p.backward = o.backward;
    p.upside_down = o.upsideDown;
    p.position = Text::Point{atX, atY};
    p.line_spacing = o.lineSpacing;
    p.halign = halign;
    p.valign = valign;
    // Stays at the origin unless the alignment is aligned or fit, since --to is refused with the
    // others.
    p.second = Text::Point{toX, toY};
    out.strokesOnly = o.measure == "strokes";
    out.escapes = !o.noEscapes;
    out.strict = o.strict;
    out.limits.work = o.workLimit;

    if (!o.textFile.empty()) {
        std::string text;
        if (!ReadTextFile(o.textFile, text, error)) return kExitFailure;
        // A byte-order mark says the file is UTF-8; it is not text.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        SplitLines(text, out.lines);
    } else {
        // Each argument is split by itself and the results are appended: "a\nb" and "c" give three
        // lines.
        for (const std::string& t : o.texts) SplitLines(t, out.lines);
    }
    if (out.lines.empty()) {
        error = "no text given";
        return kExitFailure;
    }
    // Decoding serves only as a check here, as cps is dropped and the lines stay UTF-8. It runs
    // before the lines are joined below, so that the number in a message is that of the line in
    // the user's text, counted from 1.
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        std::u32string cps;
        std::string why;
        if (!DecodeUtf8(out.lines[i], cps, why)) {
            error = "line " + std::to_string(i + 1) + ": " + why;
            return kExitFailure;
        }
        // The library's texts end at a zero unit, and a zero character is the
        // font information, which is never drawn.
        if (cps.find(U'\0') != std::u32string::npos) {
            error = "line " + std::to_string(i + 1) + " holds a NUL character";
            return kExitFailure;
        }
    }
    if (!plainParagraph) {
        // The library wraps and places the paragraphs of the whole text at once.
        std::string whole;
        // Joins with "\n" whatever the line ends were, so "a\r\nb\r\n" arrives as "a\nb". From
        // here on lines has one entry and its size no longer tells the number of lines.
        for (std::size_t i = 0; i < out.lines.size(); ++i) whole += (i ? "\n" : "") + out.lines[i];
        out.lines.assign(1, whole);
    }
    return 0;
}

int ReportMissing(const MissingGlyphs& missing, const PreparedText& text) {
    if (missing.count == 0) return 0;
    // A nonempty Unicode path means that this font drew the text; otherwise the normal font did,
    // perhaps with a big font, and the message then names both files without their folders.
    const std::string& path = !text.fonts.unicode.empty() ? text.fonts.unicode : text.fonts.normal;
    std::string name = Paths::Utf8(Paths::FsPath(path).filename());
    if (!text.fonts.big.empty()) name += " with " + Paths::Utf8(Paths::FsPath(text.fonts.big).filename());
    // Fail prints the message and supplies the exit status; a warning leaves the command
    // successful.
    if (text.strict) return Fail(missing.Message(name));
    Warn(missing.Message(name));
    return 0;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
