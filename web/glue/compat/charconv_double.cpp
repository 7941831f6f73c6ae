#include "charconv_double.h"

#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cstdio>

namespace std {

// The module runs in the C locale only and its printf rounds exactly, so
// "%.*f" gives the bytes the standard's fixed form gives. Only the fixed
// form is used.
to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
    const long room = static_cast<long>(last - first);
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", precision, value);
    if (n < 0 || n >= static_cast<int>(sizeof buf) || n > room) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc()};
}

}  // namespace std
#endif
