// A chart's labels drawn with the library's own fonts, for the canvases that
// draw no text of their own (PNG and PDF): the bundled default font, and for
// the characters it lacks the bundled Unicode font and the bundled big fonts
// beside it, so that a CJK label shows its character rather than an empty box.
#ifndef SHX_TOOL_CHART_LABELS_H
#define SHX_TOOL_CHART_LABELS_H

#include <string>
#include <vector>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Tool {

class LabelFonts {
public:
    /// `encodingClass` (1 to 5, 0 for none) puts the bundled big font of
    /// that class first, so that a big font's chart is labelled in its script.
    explicit LabelFonts(int encodingClass = 0) : encodingClass_(encodingClass) {}

    /// Lays out utf8 with its baseline starting at (x, y) and capitals
    /// `height` tall, in the first of the fonts that draws every character of
    /// it; without such a font, its characters that the default font draws.
    /// False when nothing can be drawn.
    bool Layout(const std::string& utf8, double x, double y, double height, Text::Result& out);

private:
    void Open();

    int encodingClass_;
    bool opened_ = false;
    std::vector<Text::Font> fonts_;  // the default font first
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
