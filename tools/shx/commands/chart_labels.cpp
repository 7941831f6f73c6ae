/*
 * Turns a label into strokes by trying a fixed list of bundled fonts in order. The first Layout
 * call opens them through Open, and later calls reuse the list. Each label is decoded, matched
 * against the fonts and laid out in a single one of them.
 */
#include "commands/chart_labels.h"

#include "layout/text_units.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// The bundled big fonts, by encoding class.
const char* BigFontOfClass(int encodingClass) {
    switch (encodingClass) {
        case 1: return "nippa1";
        case 2: return "hanzt1";
        case 3: return "korea1";
        case 5: return "hanzs1";
        default: return nullptr;
    }
}

// Characters up to 0x7F pass without asking HasGlyph, so a plain ASCII label settles on the first
// font.
bool DrawsAll(const Text::Font& font, const std::u32string& text) {
    for (char32_t c : text) {
        if (c > 0x7F && !font.HasGlyph(c)) return false;
    }
    return true;
}

}  // namespace

void LabelFonts::Open() {
    // Set before anything is opened, so fonts that fail to open are not tried again for every
    // label.
    opened_ = true;
    std::vector<std::pair<std::string, std::string>> names = {{"linea", ""}, {"polyglot", ""}};
    if (const char* own = BigFontOfClass(encodingClass_)) names.push_back({"linea", own});
    for (int c : {1, 5, 2, 3}) {
        if (c != encodingClass_) names.push_back({"linea", BigFontOfClass(c)});
    }
    for (const auto& n : names) {
        Text::Expected<Text::Font> f = Text::Font::OpenBundled(n.first, n.second);
        if (f) fonts_.push_back(*f);
    }
}

bool LabelFonts::Layout(const std::string& utf8, double x, double y, double height, Text::Result& out) {
    if (!opened_) Open();
    if (fonts_.empty()) return false;
    std::u32string text;
    std::string why;
    if (!DecodeUtf8(utf8, text, why)) return false;
    const Text::Font* font = nullptr;
    for (const Text::Font& f : fonts_) {
        if (DrawsAll(f, text)) {
            font = &f;
            break;
        }
    }
    std::string drawn = utf8;
    if (font == nullptr) {
        // Only what the default font draws, rather than its question marks.
        font = &fonts_.front();
        drawn.clear();
        for (char32_t c : text) {
            if (c <= 0x7F || font->HasGlyph(c)) drawn += EncodeUtf8(c);
        }
    }
    Text::Style style;
    style.height = height;
    style.position = Text::Point{x, y};
    Text::Options options;
    // With escapes off, a label's characters are drawn as they stand rather than read as escape
    // sequences.
    options.escapes = false;
    Text::Expected<Text::Result> r = Text::Layout(*font, drawn, style, options);
    if (!r) return false;
    out = std::move(*r);
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
