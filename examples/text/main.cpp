// Lays out two lines with the text API in a bundled font and writes them as SVG.
#include <cstdio>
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

    const Text::Box& ink = text->ink;  // y grows upwards, SVG's downwards
    std::printf("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%g %g %g %g\">\n", ink.min_x - 1,
                -ink.max_y - 1, ink.max_x - ink.min_x + 2, ink.max_y - ink.min_y + 2);
    std::printf("<path fill=\"none\" stroke=\"black\" stroke-width=\"0.1\" d=\"");
    for (const Text::Segment& s : text->segments) std::printf("M%g %gL%g %g", s.from.x, -s.from.y, s.to.x, -s.to.y);
    std::printf("\"/>\n</svg>\n");
    for (char32_t c : text->missing) std::fprintf(stderr, "no glyph for U+%04X\n", static_cast<unsigned>(c));
}
