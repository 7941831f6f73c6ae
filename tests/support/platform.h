// What the tests expect of the platform they run on, in one place.
#ifndef SHX_TESTS_SUPPORT_PLATFORM_H
#define SHX_TESTS_SUPPORT_PLATFORM_H

namespace shxtest {

#if defined(_WIN32)
/// Windows names files in UTF-16; narrow names go through the ANSI code page.
inline constexpr bool kUtf8FileNames = false;
/// Windows file names are Unicode: no name is a byte string outside UTF-8.
inline constexpr bool kByteFileNames = false;
/// The Windows runtime's "C" locale gives every byte 0x80 to 0xFF its own value.
inline constexpr bool kCLocaleTakesHighBytes = true;
#else
/// POSIX file names are bytes, and the library writes them in UTF-8.
inline constexpr bool kUtf8FileNames = true;
/// A POSIX file name may be any bytes, UTF-8 or not.
inline constexpr bool kByteFileNames = true;
/// glibc's "C" locale is ASCII: a byte 0x80 to 0xFF is no character.
inline constexpr bool kCLocaleTakesHighBytes = false;
#endif

}  // namespace shxtest

#endif
