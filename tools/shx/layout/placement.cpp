#include "layout/placement.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kPi = 3.141592653589793;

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
    "left, center, right, aligned, middle or fit, or VERTICAL-HORIZONTAL with VERTICAL one of baseline, bottom, "
    "middle, top and HORIZONTAL one of left, center, right (top-left, middle-center, bottom-right ...)";

double BaselineAngle(const Placement& p) {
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
        return dash != std::string::npos && VerticalOf(text.substr(0, dash), v) &&
               HorizontalOf(text.substr(dash + 1), h);
    }
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
