/*
 * Splits the text at its first dash and reads each half as a hexadecimal code point; without a
 * dash the one character is both ends of the range.
 */
#include "convert/character_range.h"

namespace Vorn {
namespace SHX {
namespace Tool {

bool ParseCharacterRange(const std::string& text, std::pair<char32_t, char32_t>& out) {
    auto one = [](std::string s, char32_t& c) {
        if (s.size() > 2 && (s[0] == 'U' || s[0] == 'u') && s[1] == '+') s = s.substr(2);
        // At most six digits reach stoul, so it can neither throw nor overflow.
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return false;
        }
        c = static_cast<char32_t>(std::stoul(s, nullptr, 16));
        return c <= 0x10FFFF;
    };
    const std::size_t dash = text.find('-');
    if (!one(text.substr(0, dash), out.first)) return false;
    if (dash == std::string::npos) {
        out.second = out.first;
        return true;
    }
    // An open range such as 41- fails because its second half is empty.
    return one(text.substr(dash + 1), out.second) && out.first <= out.second;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
