#include "commands/chart_glyphs.h"

#include <utility>

#include "cli/font_locator.h"
#include "layout/text_lines.h"
#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Why no character reaches a code of a shapes font.
std::string UnreachedShape(std::uint32_t code) {
    if (code == '\n' || code == '\r') {
        return "a line end ends the line instead of drawing, so no character reaches this code";
    }
    return "the character " + HexCode(code, 4) +
           " is drawn from code 256, 257 or 258, so no character reaches this code";
}

FontModel::Dialect DialectOf(FontKind kind) {
    return kind == FontKind::kUnifont ? FontModel::Dialect::Unicode : FontModel::Dialect::General;
}

// Why the engine would stop part-way through the glyph: the drawing calls
// report no failure, so the chart learns it from the program.
std::string ProgramProblem(const GlyphDefinition& g, FontKind kind) {
    if (!g.damage.empty()) return g.damage;
    return FontModel::CheckProgram(g.shape, DialectOf(kind));
}

// Whether the program ever puts the pen down: one that never does (a space,
// an invisible format character such as U+200B) rightly draws nothing.
bool ProgramDraws(const GlyphDefinition& g, FontKind kind) {
    for (const FontModel::Command& c : FontModel::Disassemble(g.shape.program, DialectOf(kind))) {
        if (c.op == FontModel::Op::PenDown) return true;
    }
    return false;
}

}  // namespace

bool OpenChartFont(const FontFileInfo& info, ChartFont& out, std::string& error) {
    out = ChartFont();
    out.kind = info.kind;
    std::string normal = info.path, big;
    if (info.kind == FontKind::kBigFont) {
        // A big font draws beside a normal font; its encoding class comes
        // from its file name, as the library takes it.
        if (!LocateFont(kDefaultFontName, normal, error)) return false;
        big = info.path;
        out.source = Text::GlyphSource::kBig;
        out.encodingClass = BigFontEncodingClass(StoredName(info.path, info.kind));
    }
    Text::Expected<Text::Font> f = big.empty() ? Text::Font::OpenForGlyphs(normal) : Text::Font::Open(normal, big);
    if (!f) {
        error = f.error().message;
        return false;
    }
    out.font = *f;
    return true;
}

bool LayoutChartGlyph(const ChartFont& chart, const ChartGlyph& glyph, double x, double y, double height,
                      Text::Result& out) {
    out = Text::Result();
    if (glyph.character == 0) return false;
    Text::Style style;
    style.height = height;
    style.position = Text::Point{x, y};
    Text::Expected<Text::Result> r = Text::LayoutGlyph(chart.font, glyph.code, style, Text::Options(), chart.source);
    if (!r) return false;
    out = std::move(*r);
    return true;
}

std::vector<ChartGlyph> ChartGlyphs(const FontFileInfo& font, const ChartFont& chart, double height) {
    std::vector<ChartGlyph> out;
    for (const GlyphDefinition& g : font.glyphs) {
        if (g.code == 0) continue;
        ChartGlyph c;
        c.code = g.code;
        c.character = Text::CodeCharacter(chart.font, g.code, chart.source);
        if (c.character == 0) {
            if (chart.kind == FontKind::kShapes || chart.kind == FontKind::kUnifont) {
                c.problem = UnreachedShape(g.code);
            } else if (chart.encodingClass == 0) {
                c.problem =
                    "the big font's file name gives no encoding class, so the library's character dispatch "
                    "never reaches its glyphs";
            } else {
                c.problem = "no character of the " + std::string(EncodingClassName(chart.encodingClass)) +
                            " code page reaches this code";
            }
            out.push_back(c);
            continue;
        }
        Text::Result laid;
        const bool drawn = LayoutChartGlyph(chart, c, 0.0, 0.0, height, laid) && laid.glyphs.size() == 1;
        if (drawn) {
            const Text::Glyph& lg = laid.glyphs.front();
            c.box = ToExtents(lg.ink);
            c.box.Add(0.0, 0.0);
            c.box.Add(lg.advance, 0.0);
        }
        c.problem = ProgramProblem(g, font.kind);
        if (c.problem.empty() && (!drawn || laid.glyphs.front().missing != 0)) {
            c.problem = "the library drew the question mark in its place";
        }
        if (c.problem.empty() && laid.glyphs.front().ink.empty() && ProgramDraws(g, font.kind)) {
            c.problem = "the engine drew nothing for it";
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
