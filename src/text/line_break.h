// Where a text may be broken into lines, by the Unicode line-breaking rules
// over classes generated from ICU's data: the same answers on every platform
// and in the WebAssembly module, without ICU at run time.
#ifndef SHX_TEXT_LINE_BREAK_H
#define SHX_TEXT_LINE_BREAK_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Text {

/// The line-break classes after the default resolution of AI, SG, XX, SA
/// and CJ; OPW and CPW are OP and CP of East Asian width, IDP an unassigned
/// pictographic ID (they differ from OP, CP and ID in one rule each).
enum class LineBreakClass : std::uint8_t {
    kAL, kBA, kBB, kBK, kB2, kCB, kCL, kCM, kCP, kCR, kEB, kEM, kEX, kGL, kH2, kH3,
    kHL, kHY, kID, kIN, kIS, kJL, kJT, kJV, kLF, kNL, kNS, kNU, kOP, kPO, kPR, kQU,
    kRI, kSP, kSY, kWJ, kZW, kZWJ, kOPW, kCPW, kIDP,
};

LineBreakClass LineBreakClassOf(char32_t c);

/// What may happen before a character.
enum class BreakKind : std::uint8_t {
    kNone = 0,       ///< the two characters stay on one line
    kAllowed = 1,    ///< a line may end here
    kMandatory = 2,  ///< a line ends here (after BK, CR, LF, NL, unless CR LF)
};

/// The break before each character of `text`: out[i] is what may happen
/// between text[i - 1] and text[i] (out[0] is kNone: never at the start).
/// The end of the text, always a break, is not listed. `out` is resized to
/// the text's length, its room kept from call to call.
void FindLineBreaks(std::u32string_view text, std::vector<BreakKind>& out);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
