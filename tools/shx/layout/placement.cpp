/*
 * Turns alignment words into the library's alignment values and works out the baseline's
 * direction. ParseParagraphAlignment handles the justify endings itself and passes other text to
 * ParseAlignment, which tries single words before splitting a vertical-horizontal pair. The
 * outputs may already be changed when a parse returns false, so callers should use them only on
 * success.
 */
#include "layout/placement.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kPi = 3.141592653589793;

// Leaves h alone when nothing matches.
bool HorizontalOf(const std::string& t, Text::HAlign& h) {
    if (t == "left") h = Text::HAlign::kLeft;
    else if (t == "center" || t == "centre") h = Text::HAlign::kCenter;
    else if (t == "right") h = Text::HAlign::kRight;
    else return false;
    return true;
}

bool VerticalOf(const std::string& t, Text::VAlign& v) {
    if (t == "baseline") v = Text::VAlign::kBaseline;
    else if (t == "bottom") v = Text::VAlign::kBottom;
    else if (t == "middle") v = Text::VAlign::kMiddle;
    else if (t == "top") v = Text::VAlign::kTop;
    else return false;
    return true;
}

}  // namespace

const char* const kAlignmentChoices =
    "left, center, right, aligned, middle, fit, justify or justify-all, or VERTICAL-HORIZONTAL with VERTICAL one "
    "of baseline, bottom, middle, top and HORIZONTAL one of left, center, right, justify, justify-all (top-left, "
    "middle-center, bottom-justify ...)";

double BaselineAngle(const Placement& p) {
    // Here the two points set the direction and rotation is ignored: a second point 1 right and 1
    // up gives pi/4. Coincident points give 0.
    if (p.halign == Text::HAlign::kAligned || p.halign == Text::HAlign::kFit) {
        return std::atan2(p.second.y - p.position.y, p.second.x - p.position.x);
    }
    return p.rotation * kPi / 180.0;
}

bool ParseAlignment(const std::string& text, Text::HAlign& h, Text::VAlign& v) {
    v = Text::VAlign::kBaseline;
    if (text == "aligned") h = Text::HAlign::kAligned;
    else if (text == "middle") h = Text::HAlign::kMiddle;
    else if (text == "fit") h = Text::HAlign::kFit;
    else if (HorizontalOf(text, h)) return true;
    else {
        // top-left as on command lines, top_left as the Python package spells it.
        const std::size_t dash = text.find_first_of("-_");
        // Splits at the first separator: "top-left" becomes "top" and "left". "top-fit" fails,
        // since HorizontalOf does not know the single-word modes.
        return dash != std::string::npos && VerticalOf(text.substr(0, dash), v) &&
               HorizontalOf(text.substr(dash + 1), h);
    }
    return true;
}

bool ParseParagraphAlignment(const std::string& text, bool wrapped, Text::HAlign& h, Text::VAlign& v,
                             Text::ParagraphAlign& p) {
    p = Text::ParagraphAlign::kLeft;
    for (const char* name : {"justify-all", "justify_all", "justify"}) {
        const std::string n(name);
        // Compares the end of the text only, so a vertical word may stand in front.
        if (text.size() < n.size() || text.compare(text.size() - n.size(), n.size(), n) != 0) continue;
        h = Text::HAlign::kLeft;
        v = Text::VAlign::kBaseline;
        p = n == "justify" ? Text::ParagraphAlign::kJustify : Text::ParagraphAlign::kJustifyAll;
        if (text.size() == n.size()) return true;
        // For "top-justify" this is "top-"; the separator is checked and cut off, leaving "top".
        // The length test refuses a bare "-justify".
        const std::string vertical = text.substr(0, text.size() - n.size());
        return vertical.size() > 1 && (vertical.back() == '-' || vertical.back() == '_') &&
               VerticalOf(vertical.substr(0, vertical.size() - 1), v);
    }
    if (!ParseAlignment(text, h, v)) return false;
    // Without a width the lines keep left paragraph alignment, and only h carries center or right.
    if (wrapped && h == Text::HAlign::kCenter) p = Text::ParagraphAlign::kCenter;
    if (wrapped && h == Text::HAlign::kRight) p = Text::ParagraphAlign::kRight;
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
