// The escape processor of Unicode texts: "%%" sequences for symbols, codes,
// and overscore and underscore lines.
#include <shx/unicode_font.h>

namespace Vorn {
namespace SHX {

namespace {

constexpr int kOverscore = 0x4F;   // "O"
constexpr int kUnderscore = 0x55;  // "U"
constexpr int kDiameter = 0x2205;
constexpr int kDegree = 0x00B0;
constexpr int kPlusMinus = 0x00B1;
constexpr int kSpace = 0x20;
constexpr int kMaxCodeDigits = 3;

// Line offsets in drawing units, added to x and y as they stand: they are not
// scaled by the text height nor turned with the text.
constexpr double kLineOffsetX = -0.15;
constexpr double kOverscoreOffsetY = 1.2;
constexpr double kUnderscoreOffsetY = -0.2;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

void SHFont::ControlCode1(bool& on, const shpoint3& start, double dx, double dy, ASHDraw* sink) {
    if (!on) return;
    shpoint3 line[2] = {shpoint3(start.x + dx, start.y + dy, start.z),
                        shpoint3(cursor.x + dx, cursor.y + dy, cursor.z)};
    if (drawMode != 0) {
        TextExt(line[0], line[1]);
    } else if (sink != nullptr) {
        sink->Vector(line[0], line[1]);
    }
    on = false;
}

void SHFont::ControlCode(int code, ASHDraw* sink) {
    if (code == kOverscore) {
        if (!overscoreOn) {
            overscoreOn = true;
            overscoreStart = cursor;
        } else {
            ControlCode1(overscoreOn, overscoreStart, kLineOffsetX, kOverscoreOffsetY, sink);
        }
    } else if (code == kUnderscore) {
        if (!underscoreOn) {
            underscoreOn = true;
            underscoreStart = cursor;
        } else {
            ControlCode1(underscoreOn, underscoreStart, kLineOffsetX, kUnderscoreOffsetY, sink);
        }
    }
}

int SHFont::DrawUCEscText(const wchar_t* text, bool draw, ASHDraw* sink) {
    int emitted = 0;
    int percents = 0;
    // A space drawn as itself while measuring is drawn one mode higher, so
    // that in kMeasureStrokes its pen-up advance still widens the box.
    auto emitAsItself = [&](wchar_t c) {
        const bool widen = draw && c == kSpace && drawMode != 0 && !vertical;
        if (widen) ++drawMode;
        EmitUCChar(static_cast<int>(c), emitted, draw, sink);
        if (widen) --drawMode;
    };
    auto emitSymbol = [&](int code) { EmitUCChar(code, emitted, draw, sink); };
    for (const wchar_t* at = text; *at != 0; ++at) {
        const wchar_t c = *at;
        // A single "%" before anything else is an ordinary character.
        if (percents == 1 && c != L'%') emitAsItself(L'%');
        if (c == L'%') {
            if (percents == 2) {
                emitAsItself(L'%');  // the third "%" of "%%%"
                percents = 0;
            } else {
                ++percents;
            }
            continue;
        }
        const bool escaped = percents == 2;
        percents = 0;
        switch (c) {
            case L'c':
            case L'C':
                escaped ? emitSymbol(kDiameter) : emitAsItself(c);
                break;
            case L'd':
            case L'D':
                escaped ? emitSymbol(kDegree) : emitAsItself(c);
                break;
            case L'p':
            case L'P':
                escaped ? emitSymbol(kPlusMinus) : emitAsItself(c);
                break;
            case L'o':
            case L'O':
            case L'u':
            case L'U':
                if (!escaped) {
                    emitAsItself(c);
                } else if (draw) {
                    ControlCode(c == L'o' || c == L'O' ? kOverscore : kUnderscore, sink);
                }
                break;
            default:
                if (escaped && IsDigit(c)) {
                    int code = 0;
                    int digits = 0;
                    while (digits < kMaxCodeDigits && IsDigit(at[digits])) code = code * 10 + (at[digits++] - L'0');
                    at += digits - 1;
                    emitSymbol(code);
                } else {
                    emitAsItself(c);
                }
                break;
        }
    }
    // A trailing single "%" is a character; a trailing "%%" is dropped.
    if (percents == 1) emitAsItself(L'%');
    if (draw) {
        ControlCode1(overscoreOn, overscoreStart, kLineOffsetX, kOverscoreOffsetY, sink);
        ControlCode1(underscoreOn, underscoreStart, kLineOffsetX, kUnderscoreOffsetY, sink);
    }
    return emitted;
}

}  // namespace SHX
}  // namespace Vorn
