// Fonts as SVG 1.1 fonts.
#include <shx/svg_font.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include <shx/font_model.h>
#include <shx/output.h>
#include <shx/stroke_paths.h>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

// Makes text fit for an attribute value in double quotes, which is why an apostrophe passes
// unchanged. The bytes of multi-byte UTF-8 characters take the default case and stay whole.
void Escaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

// A character as an XML character reference, which every character may be.
std::string Reference(char32_t c) {
    // The longest form, with eight hex digits, takes 12 characters and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "&#x%X;", static_cast<unsigned>(c));
    return buf;
}

std::string FamilyOf(const std::string& path) {
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole path is
    // the name. "fonts/a.b.shx" becomes "a.b", while ".shx" is kept whole because its only dot
    // comes first.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// WriteSvgFont reuses this element for missing-glyph by cutting off what precedes horiz-adv-x, so
// unicode and glyph-name must stay before that attribute, and the advance and outline after it.
void AppendGlyph(std::string& out, char32_t character, const Result& r, double tolerance) {
    const Polylines lines = FlattenPaths(PathsOf(r), tolerance);
    char name[24];
    std::snprintf(name, sizeof name, "uni%04X", static_cast<unsigned>(character));
    out += "<glyph unicode=\"";
    out += Reference(character);
    out += "\" glyph-name=\"";
    out += name;
    out += "\" horiz-adv-x=\"";
    AppendNumber(out, r.glyphs.empty() ? 0.0 : r.glyphs[0].advance);
    out += '"';
    // A glyph that draws nothing keeps its advance but gets no d attribute.
    if (!lines.points.empty()) {
        out += " d=\"";
        // Polyline i runs from offsets[i] up to offsets[i + 1]; comparing i + 1 with the size also
        // copes with an empty offsets list. Two lines of two points come out as "M0 0 L5 0 M0 9 L5
        // 9".
        for (std::size_t i = 0; i + 1 < lines.offsets.size(); ++i) {
            for (std::uint32_t k = lines.offsets[i]; k < lines.offsets[i + 1]; ++k) {
                out += k == lines.offsets[i] ? (i == 0 ? "M" : " M") : " L";
                AppendNumber(out, lines.points[k].x);
                out += ' ';
                AppendNumber(out, lines.points[k].y);
            }
        }
        out += '"';
    }
    out += "/>\n";
}

// The codes of a font file, for the glyphs to write.
bool CodesOf(const std::string& path, std::vector<std::uint16_t>& codes, Error& error) {
    // The library opened the font: its shapes are known to read, defects or not.
    const FontModel::ReadResult read = FontModel::ReadFontFile(path);
    if (!read.font) {
        const std::string why = read.defects.empty() ? "not an SHX font" : read.defects[0].reason;
        error = Error{ErrorCode::kNotReadable, "cannot read " + path + " again: " + why, -1};
        return false;
    }
    for (const FontModel::Shape& s : read.font->shapes) codes.push_back(s.code);
    return true;
}

}  // namespace

Expected<std::string> WriteSvgFont(const Font& font, const SvgFontOptions& options) {
    if (!font.data()) return Error{ErrorCode::kInvalidArgument, "no font to write", -1};
    // The descent is written below after a literal minus sign, so it must not be negative here.
    const int ascent = font.ascent(), descent = std::max(font.descent(), 0);
    // One drawing unit a font unit: the height is the ascent.
    Style style;
    // A font without a positive ascent is laid out at height 1 rather than at 0 or less.
    style.height = ascent > 0 ? ascent : 1;
    Options layout;
    layout.escapes = false;

    std::string glyphs;
    // Characters that already have a glyph. The normal font is added before the big font, so where
    // both reach one character the normal font's glyph stays.
    std::set<char32_t> written;
    auto add = [&](const std::string& path, GlyphSource source) -> Error {
        std::vector<std::uint16_t> codes;
        Error error;
        if (!CodesOf(path, codes, error)) return error;
        for (std::uint16_t code : codes) {
            const char32_t c = CodeCharacter(font, code, source);
            if (c == 0 || c == U' ' || written.count(c) != 0) continue;
            Expected<Result> r = LayoutGlyph(font, code, style, layout, source);
            if (!r) {
                // An invalid argument costs just this code; any other error ends the whole export.
                if (r.error().code == ErrorCode::kInvalidArgument) continue;
                return r.error();
            }
            // The character is not entered in written, so a later code or the big font may still
            // supply it.
            if (r->glyphs.empty() || r->glyphs[0].missing) continue;
            written.insert(c);
            AppendGlyph(glyphs, c, *r, options.tolerance);
        }
        return Error();
    };
    if (Error e = add(font.path(), GlyphSource::kNormal); e.code != ErrorCode::kNone) return e;
    if (font.has_big_font()) {
        if (Error e = add(font.big_path(), GlyphSource::kBig); e.code != ErrorCode::kNone) return e;
    }

    // The space and the fallback, as the font draws them.
    std::string head;
    const std::string family = options.family.empty() ? FamilyOf(font.path()) : options.family;
    Expected<Result> space = Layout(font, std::string_view(" "), style, layout);
    Expected<Result> fallback = Layout(font, std::string_view("?"), style, layout);
    head += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    head += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n<defs>\n<font id=\"";
    Escaped(head, family);
    head += "\" horiz-adv-x=\"";
    // When the space cannot be laid out, half the ascent serves as the default advance: 10.5 for
    // an ascent of 21.
    AppendNumber(head, space && !space->glyphs.empty() ? space->glyphs[0].advance : ascent / 2.0);
    head += "\">\n<font-face font-family=\"";
    Escaped(head, family);
    // An ascent of 21 and a descent of 7 give an em of 28 units.
    head += "\" units-per-em=\"" + std::to_string(ascent + descent) + "\" ascent=\"" + std::to_string(ascent) +
            "\" descent=\"-" + std::to_string(descent) + "\" cap-height=\"" + std::to_string(ascent) + "\"/>\n";
    if (fallback) {
        std::string missing;
        AppendGlyph(missing, U'?', *fallback, options.tolerance);
        // Keeps the advance and outline of the "?" glyph and drops its unicode and glyph-name. If
        // the attribute were not found, substr would throw, because npos lies past the end.
        head += "<missing-glyph" + missing.substr(missing.find(" horiz-adv-x"));
    }
    if (space && !space->glyphs.empty()) {
        head += "<glyph unicode=\" \" glyph-name=\"space\" horiz-adv-x=\"";
        AppendNumber(head, space->glyphs[0].advance);
        head += "\"/>\n";
    }
    return head + glyphs + "</font>\n</defs>\n</svg>\n";
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
