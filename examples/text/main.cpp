// Lays out two lines with the text API in a bundled font and writes them as SVG.
#include <cstdio>
#include <shx/output.h>
#include <shx/text.h>
namespace Text = Vorn::SHX::Text;

int main() {
    Text::Expected<Text::Font> font = Text::Font::OpenBundled("linea");
    if (!font) return std::fprintf(stderr, "%s\n", font.error().message.c_str()), 1;
    Text::Style style;
    style.height = 2.5;        // capitals 2.5 drawing units tall
    style.rotation = 30;       // degrees, counter-clockwise
    style.halign = Text::HAlign::kCenter;
    style.valign = Text::VAlign::kMiddle;
    style.position = {10, 5};  // the point the text is centred on
    Text::Expected<Text::Result> text = Text::Layout(*font, "Angle 45%%d\nRadius 12.5", style);
    if (!text) return std::fprintf(stderr, "%s\n", text.error().message.c_str()), 1;

    Text::SvgOptions svg;      // the library's SVG writer, the one every front end uses
    svg.margin = 0.5;
    svg.stroke_width = 0.2;
    svg.scale = 10;            // pixels per drawing unit
    std::fputs(Text::SvgDocument(*text, svg).c_str(), stdout);
    for (char32_t c : text->missing) std::fprintf(stderr, "no glyph for U+%04X\n", static_cast<unsigned>(c));
}
