// A minimal host: implements the drawing sink, loads a font and draws a text.
#include <shx/shx.h>

#include <cstdio>
#include <string>

using namespace Vorn::SHX;

// Prints every segment, circle and arc it receives.
class PrintingSink : public ASHDraw {
public:
    void Vector(const shpoint3& a, const shpoint3& b) override {
        std::printf("line %g,%g -> %g,%g\n", a.x, a.y, b.x, b.y);
        ++calls;
    }
    void Circle(const shpoint3& c, double r, const shpoint3&) override {
        std::printf("circle at %g,%g radius %g\n", c.x, c.y, r);
        ++calls;
    }
    void Arc(const shpoint3& c, const shpoint3&, const shpoint3&, double r, double a, double b) override {
        std::printf("arc at %g,%g radius %g from %g to %g\n", c.x, c.y, r, a, b);
        ++calls;
    }
    int calls = 0;
};

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FONT.shx [TEXT]\n", argv[0]);
        return 2;
    }
    std::wstring path(argv[1], argv[1] + std::char_traits<char>::length(argv[1]));
    std::string text = argc > 2 ? argv[2] : "A";

    SHGeneralFont font;
    font.SetNormalFont(path.c_str());
    if (!font.LoadFont()) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    // The height argument is a scale: drawing units per font unit. Capitals
    // are the font's ascent tall, so capitals 10 units tall take 10 / ascent.
    const double capHeight = 10.0;
    const double scale = capHeight / font.GetFontAscent();
    // Rotation, scale, insertion point, width factor, oblique angle, mirroring, ...
    font.SetFontMetrics(0.0, scale, shpoint3(0, 0, 0), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);

    PrintingSink sink;
    SHDrawHandler* handler = font.AcquireSHDrawHandler();
    handler->TextDraw(&sink);
    for (unsigned char ch : text) font.DrawChar(static_cast<wchar_t>(ch), handler);
    handler->Delete();

    std::printf("%d calls\n", sink.calls);
    return sink.calls > 0 ? 0 : 1;
}
