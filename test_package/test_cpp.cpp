// The text API from the package: a bundled font pair lays out Japanese text.
#include <cstdio>

#include <shx/text.h>

namespace Text = Vorn::SHX::Text;

int main() {
    Text::Expected<Text::Font> font = Text::Font::OpenBundled("linea", "nippa1");
    if (!font) return std::fprintf(stderr, "%s\n", font.error().message.c_str()), 1;
    Text::Expected<Text::Result> text = Text::Layout(*font, "Conan \xe6\x97\xa5\xe6\x9c\xac", Text::Style());
    if (!text) return std::fprintf(stderr, "%s\n", text.error().message.c_str()), 1;
    std::printf("%zu segments, %zu missing\n", text->segments.size(), text->missing.size());
    return text->segments.empty() || !text->missing.empty();
}
