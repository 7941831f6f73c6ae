// Floating-point std::to_chars for a C++ library that lacks it: the libc++
// of some Emscripten releases (Debian's among them) declares only the integer
// forms. The module's build includes this header in every file; where the
// library has the real thing it declares nothing.
#ifndef SHX_WEB_CHARCONV_DOUBLE_H
#define SHX_WEB_CHARCONV_DOUBLE_H

#ifdef __cplusplus
#include <charconv>
#include <version>

#ifndef __cpp_lib_to_chars
namespace std {
/// Fixed notation with `precision` decimals, as the standard's overload.
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
}  // namespace std
#endif
#endif

#endif
