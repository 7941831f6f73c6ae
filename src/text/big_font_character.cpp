// Which character stands for a big-font code: the inverse of the dispatch's
// conversion, built once per encoding class from the dispatch itself, so a
// chart or a converter labels a code with the very character that reaches it.
#include <array>
#include <memory>
#include <mutex>

#include <shx/text.h>
#include "engine/code_pages.h"
#include "text/core_state.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr int kClassCount = 5;
constexpr unsigned kCodeCount = 0x10000;

using Inverse = std::array<char16_t, kCodeCount>;

bool ReachesBigFont(unsigned ch) {
    // Surrogates are no characters; the private-use block E800..E8FF and the
    // diameter sign are redirected before the conversion.
    if (ch >= 0xD800 && ch <= 0xDFFF) return false;
    if (ch >= kPrivateUseFirst && ch <= kPrivateUseLast) return false;
    return ch != kDiameterSign;
}

std::unique_ptr<Inverse> BuildInverse(int encodingClass) {
    auto inverse = std::make_unique<Inverse>();
    inverse->fill(0);
    // The section sets the core's encoding class for the conversion and keeps
    // other conversions out while it runs.
    DrawSection section(encodingClass);
    for (unsigned ch = 0x80; ch < kCodeCount; ++ch) {
        if (!ReachesBigFont(ch)) continue;
        const int code = BigFontCode(ch);
        if (code < 0x80 || code >= static_cast<int>(kCodeCount)) continue;
        char16_t& slot = (*inverse)[static_cast<unsigned>(code)];
        if (slot == 0) slot = static_cast<char16_t>(ch);
    }
    return inverse;
}

const Inverse& InverseOf(int encodingClass) {
    static std::once_flag once[kClassCount];
    static std::unique_ptr<Inverse> inverses[kClassCount];
    const int i = encodingClass - 1;
    std::call_once(once[i], [&] { inverses[i] = BuildInverse(encodingClass); });
    return *inverses[i];
}

}  // namespace

char32_t BigFontCharacter(int encoding_class, std::uint32_t code) {
    if (encoding_class < 1 || encoding_class > kClassCount || code >= kCodeCount) return 0;
    if (code < 0x80) return code;
    return InverseOf(encoding_class)[code];
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
