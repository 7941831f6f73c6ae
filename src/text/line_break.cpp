// The pair rules of Unicode line breaking, numbered as the rules are, over
// the generated classes. Numbers follow the tailoring that keeps a number
// with its prefix, suffix and separators whole, so "$(12.50)" and "-3.5%"
// never break inside. Where ICU's line-break iterator goes beyond the rules
// of its Unicode version we follow ICU, so that both give the same lines:
// a word-initial hyphen stays with its word ("-x"), a space may end a line
// before a decimal point that starts a number (" .35"), and a separator
// keeps a digit after it (",0").
#include "text/line_break.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

using C = LineBreakClass;

// OPW, CPW and IDP act as OP, CP and ID everywhere but in their own rule.
C Base(C c) {
    switch (c) {
        case C::kOPW: return C::kOP;
        case C::kCPW: return C::kCP;
        case C::kIDP: return C::kID;
        default: return c;
    }
}

bool Any(C c, C x) { return c == x; }
template <class... More>
bool Any(C c, C x, More... more) { return c == x || Any(c, more...); }

bool Joins(C c) { return Any(c, C::kCM, C::kZWJ); }
bool Hangul(C c) { return Any(c, C::kJL, C::kJV, C::kJT, C::kH2, C::kH3); }

// What the rules remember of the text before a break: classes of the units
// (a character with the combining marks it carries) ending there.
struct Context {
    C prevRaw = C::kAL;       // the class of the character just before, marks included
    char32_t aCode = 0;       // the first character of the unit a
    bool aStartsWord = false; // a follows the start, a mandatory break, SP, ZW or CB
    C a = C::kAL;             // the unit before the break
    C beforeA = C::kAL;       // the unit before that
    C lastNonSpace = C::kAL;  // the last unit that is not a space
    int regionalRun = 0;      // regional indicators ending at a
    bool inNumber = false;    // a ends "NU (NU | SY | IS)*"
    bool closedNumber = false;  // a ends such a number and a CL or CP

    void Push(C b, char32_t code, bool first) {
        const C b0 = Base(b);
        aStartsWord = first || Any(Base(a), C::kBK, C::kCR, C::kLF, C::kNL, C::kSP, C::kZW, C::kCB);
        aCode = code;
        const bool wasNumber = inNumber;
        inNumber = b0 == C::kNU || (wasNumber && Any(b0, C::kSY, C::kIS));
        closedNumber = wasNumber && Any(b0, C::kCL, C::kCP);
        regionalRun = b0 == C::kRI ? regionalRun + 1 : 0;
        if (b0 != C::kSP) lastNonSpace = b;
        beforeA = a;
        a = b;
    }
};

// The unit after the one at i (its marks skipped) from index j on: its class, or kCB at the end.
C NextUnit(std::u32string_view text, std::size_t& j) {
    while (j < text.size() && Joins(LineBreakClassOf(text[j]))) ++j;
    return j < text.size() ? Base(LineBreakClassOf(text[j++])) : C::kCB;
}

// Whether a number starts after the unit at i: a digit, or (with
// `separator`) a decimal separator and a digit.
bool NumberFollows(std::u32string_view text, std::size_t i, bool separator = false) {
    std::size_t j = i + 1;
    const C next = NextUnit(text, j);
    return next == C::kNU || (separator && next == C::kIS && NextUnit(text, j) == C::kNU);
}

// The rules from 11 on, between the units a and b (marks resolved).
BreakKind PairRules(const Context& x, C b, std::u32string_view text, std::size_t i) {
    const C a = x.a, a0 = Base(a), b0 = Base(b), last0 = Base(x.lastNonSpace);
    constexpr BreakKind no = BreakKind::kNone, yes = BreakKind::kAllowed;
    if (a0 == C::kWJ || b0 == C::kWJ) return no;                                              // 11
    if (a0 == C::kGL) return no;                                                              // 12
    if (b0 == C::kGL && !Any(a0, C::kSP, C::kBA, C::kHY)) return no;                          // 12a
    if (Any(b0, C::kCL, C::kCP, C::kEX, C::kSY)) return no;                                   // 13
    if (last0 == C::kOP) return no;                                                           // 14
    if (last0 == C::kQU && b0 == C::kOP) return no;                                           // 15
    if (a0 == C::kSP && b0 == C::kIS && NumberFollows(text, i)) return yes;                   // (ICU)
    if (b0 == C::kIS) return no;                                                              // 13
    if (Any(last0, C::kCL, C::kCP) && b0 == C::kNS) return no;                                // 16
    if (last0 == C::kB2 && b0 == C::kB2) return no;                                           // 17
    if (a0 == C::kSP) return yes;                                                             // 18
    if (a0 == C::kQU || b0 == C::kQU) return no;                                              // 19
    if (a0 == C::kCB || b0 == C::kCB) return yes;                                             // 20
    if ((a0 == C::kHY || x.aCode == 0x2010) && x.aStartsWord && b0 == C::kAL) return no;  // (ICU)
    if (Any(b0, C::kBA, C::kHY, C::kNS) || a0 == C::kBB) return no;                           // 21
    if (Any(a0, C::kHY, C::kBA) && Base(x.beforeA) == C::kHL) return no;                      // 21a
    if (a0 == C::kSY && b0 == C::kHL) return no;                                              // 21b
    if (b0 == C::kIN) return no;                                                              // 22
    if ((Any(a0, C::kAL, C::kHL) && b0 == C::kNU) || (a0 == C::kNU && Any(b0, C::kAL, C::kHL))) return no;  // 23
    if ((a0 == C::kPR && Any(b0, C::kID, C::kEB, C::kEM)) || (Any(a0, C::kID, C::kEB, C::kEM) && b0 == C::kPO))
        return no;                                                                            // 23a
    if ((Any(a0, C::kPR, C::kPO) && Any(b0, C::kAL, C::kHL)) || (Any(a0, C::kAL, C::kHL) && Any(b0, C::kPR, C::kPO)))
        return no;                                                                            // 24
    if (Any(a0, C::kPR, C::kPO) && (b0 == C::kNU || (Any(b0, C::kOP, C::kHY) && NumberFollows(text, i, true))))
        return no;                                                                            // 25
    if (Any(a0, C::kOP, C::kHY, C::kIS) && b0 == C::kNU) return no;
    if (x.inNumber && Any(b0, C::kNU, C::kSY, C::kIS, C::kCL, C::kCP)) return no;
    if ((x.inNumber || x.closedNumber) && Any(b0, C::kPR, C::kPO)) return no;
    if ((a0 == C::kJL && Any(b0, C::kJL, C::kJV, C::kH2, C::kH3)) || (Any(a0, C::kJV, C::kH2) && Any(b0, C::kJV, C::kJT)) ||
        (Any(a0, C::kJT, C::kH3) && b0 == C::kJT))
        return no;                                                                            // 26
    if ((Hangul(a0) && b0 == C::kPO) || (a0 == C::kPR && Hangul(b0))) return no;              // 27
    if (Any(a0, C::kAL, C::kHL) && Any(b0, C::kAL, C::kHL)) return no;                        // 28
    if (a0 == C::kIS && Any(b0, C::kAL, C::kHL)) return no;                                   // 29
    if ((Any(a0, C::kAL, C::kHL, C::kNU) && b == C::kOP) || (a == C::kCP && Any(b0, C::kAL, C::kHL, C::kNU)))
        return no;                                                                            // 30
    if (b0 == C::kRI && x.regionalRun % 2 == 1) return no;                                    // 30a
    if ((a0 == C::kEB || a == C::kIDP) && b0 == C::kEM) return no;                            // 30b
    return yes;                                                                               // 31
}

}  // namespace

void FindLineBreaks(std::u32string_view text, std::vector<BreakKind>& out) {
    out.assign(text.size(), BreakKind::kNone);
    if (text.empty()) return;
    Context x;
    {
        const C first = LineBreakClassOf(text[0]);
        x.prevRaw = first;
        x.Push(Joins(first) ? C::kAL : first, text[0], true);  // 10: a mark with nothing to carry it
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        const C raw = LineBreakClassOf(text[i]);
        const C a = x.a;
        BreakKind kind;
        bool carried = false;
        if (a == C::kBK || a == C::kLF || a == C::kNL || (a == C::kCR && raw != C::kLF)) {
            kind = BreakKind::kMandatory;                                                     // 4, 5
        } else if (a == C::kCR || Any(raw, C::kBK, C::kCR, C::kLF, C::kNL, C::kSP, C::kZW)) {
            kind = BreakKind::kNone;                                                          // 5, 6, 7
        } else if (x.lastNonSpace == C::kZW) {
            kind = BreakKind::kAllowed;                                                       // 8
        } else if (x.prevRaw == C::kZWJ) {
            kind = BreakKind::kNone;                                                          // 8a
            carried = Joins(raw) && !Any(a, C::kSP, C::kZW);
        } else if (Joins(raw) && !Any(a, C::kSP, C::kZW)) {
            kind = BreakKind::kNone;                                                          // 9
            carried = true;
        } else {
            kind = PairRules(x, Joins(raw) ? C::kAL : raw, text, i);                          // 10 on
        }
        out[i] = kind;
        x.prevRaw = raw;
        if (!carried) x.Push(Joins(raw) ? C::kAL : raw, text[i], false);
    }
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
