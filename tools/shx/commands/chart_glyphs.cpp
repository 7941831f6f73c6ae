/*
 * Lists the glyphs of a font with the character that makes the engine draw each one, its box at
 * the origin and the reason when it does not draw as stored. The engine decides the route: a
 * Unicode layout is asked by glyph code, any other by a one-character text, and listing and
 * drawing both branch on this. For a reachable glyph the stored program is checked first, then
 * what the engine made of it, and the first problem found is kept. A character of 0 marks an
 * unreachable glyph, which the drawing function skips.
 */
#include "commands/chart_glyphs.h"

#include <cmath>
#include <shx/text.h>

#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Keeps every sink call as numbers, to tell whether two glyphs draw alike.
class GeometryRecorder : public ASHDraw {
public:
    // The leading 0, 1 or 2 keeps different calls apart in the flat list; z values and the unnamed
    // vectors are not compared.
    void Vector(const shpoint3& a, const shpoint3& b) override { Put({0, a.x, a.y, b.x, b.y}); }
    void Circle(const shpoint3& c, double r, const shpoint3&) override { Put({1, c.x, c.y, r}); }
    void Arc(const shpoint3& c, const shpoint3&, const shpoint3&, double r, double a, double b) override {
        Put({2, c.x, c.y, r, a, b});
    }
    // Order counts: the same strokes recorded in another order do not match.
    bool SameAs(const GeometryRecorder& o) const {
        if (values_.size() != o.values_.size()) return false;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (std::fabs(values_[i] - o.values_[i]) > 1e-9) return false;
        }
        return true;
    }

private:
    void Put(std::initializer_list<double> v) { values_.insert(values_.end(), v); }
    std::vector<double> values_;
};

// The character that the general engine's dispatch turns into the code of a
// shapes font; false (and why) when no character does.
bool ShapesCharacter(std::uint32_t code, char32_t& ch, std::string& why) {
    // Codes 256 to 258 take over the characters listed here, so a glyph stored under such a
    // character's own code, say 0x00B0, is unreachable. On false, ch is left untouched.
    switch (code) {
        case 256:
            ch = 0x00B0;
            return true;
        case 257:
            ch = 0x00B1;
            return true;
        case 258:
            ch = 0x2205;
            return true;
        case 0x00B0:
        case 0x00B1:
        case 0x2205:
        case 0x2300:
            why = "the character " + HexCode(code, 4) +
                  " is drawn from code 256, 257 or 258, so no character reaches "
                  "this code";
            return false;
        default:
            ch = code;
            return true;
    }
}

std::vector<wchar_t> One(char32_t ch) {
    return {static_cast<wchar_t>(ch)};
}

// Why the engine would stop part-way through the glyph: the drawing calls
// report no failure, so the chart learns it from the program.
std::string ProgramProblem(const GlyphDefinition& g, FontKind kind) {
    // Damage already noted on the glyph wins, and its program is then not checked.
    if (!g.damage.empty()) return g.damage;
    const FontModel::Dialect dialect =
        kind == FontKind::kUnifont ? FontModel::Dialect::Unicode : FontModel::Dialect::General;
    return FontModel::CheckProgram(g.shape, dialect);
}

bool ProgramIsEmpty(const GlyphDefinition& g) {
    const std::size_t n = g.NameSize();
    // At most one byte beyond NameSize() counts as empty: with n = 5, 6 bytes are empty and 7 are
    // not. This lets a deliberately blank glyph pass without a problem.
    return g.definition.size() <= n + 1;
}

}  // namespace

std::vector<ChartGlyph> ChartGlyphs(const FontFileInfo& font, TextLayout& layout) {
    std::vector<ChartGlyph> out;
    const bool unicode = layout.UsesUnicodeEngine();
    const int encodingClass =
        font.kind == FontKind::kBigFont ? BigFontEncodingClass(StoredName(font.path, font.kind)) : 0;
    GeometryRecorder question;
    const GlyphDefinition* questionDef = font.Find('?');
    // Recorded once, before the loop, as the reference for spotting a substituted question mark.
    if (!unicode) layout.Draw(0, 0, One('?'), &question);

    for (const GlyphDefinition& g : font.glyphs) {
        if (g.code == 0) continue;
        ChartGlyph c;
        c.code = g.code;
        std::string why;
        bool reachable = true;
        if (unicode) {
            c.character = g.code;
        } else if (font.kind == FontKind::kShapes) {
            reachable = ShapesCharacter(g.code, c.character, why);
        } else if (encodingClass == 0) {
            reachable = false;
            why =
                "the big font's file name gives no encoding class, so the library's character dispatch "
                "never reaches its glyphs";
        } else {
            // The character the dispatch turns into this code, so the label and
            // the drawing are what a host gets for that character.
            c.character = Text::BigFontCharacter(encodingClass, g.code);
            if (c.character == 0) {
                reachable = false;
                why = "no character of the " + std::string(EncodingClassName(encodingClass)) +
                      " code page reaches this code";
            }
        }
        // An unreachable glyph still gets an entry, with its reason and a default box.
        if (!reachable) {
            c.character = 0;
            c.problem = why;
            out.push_back(c);
            continue;
        }
        bool drawn = true;
        if (unicode) {
            c.box = layout.DrawCode(0, 0, g.code, nullptr, &drawn);
        } else {
            // Measure gives no drawn flag, so on this path the comparison and the empty-box test
            // below have to detect a failure.
            c.box = layout.Measure(0, 0, One(c.character), false);
        }
        c.problem = ProgramProblem(g, font.kind);
        if (c.problem.empty() && !drawn) c.problem = "the engine drew nothing for it";
        // A glyph whose definition equals the question mark's is left out, since it rightly draws
        // the same.
        if (c.problem.empty() && !unicode && g.code != '?' && questionDef != nullptr &&
            questionDef->definition != g.definition) {
            GeometryRecorder mine;
            layout.Draw(0, 0, One(c.character), &mine);
            if (mine.SameAs(question)) c.problem = "the library drew the question mark in its place";
        }
        if (c.problem.empty() && c.box.empty && !ProgramIsEmpty(g)) c.problem = "the engine drew nothing for it";
        out.push_back(c);
    }
    return out;
}

void DrawChartGlyph(TextLayout& layout, const ChartGlyph& glyph, double x, double y, ASHDraw* sink) {
    // Without this test an unreachable glyph would be drawn as character 0, or by its code.
    if (glyph.character == 0) return;
    if (layout.UsesUnicodeEngine()) {
        layout.DrawCode(x, y, glyph.code, sink, nullptr);
    } else {
        layout.Draw(x, y, One(glyph.character), sink);
    }
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
