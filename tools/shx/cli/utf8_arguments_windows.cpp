// Windows' narrow arguments are in the ANSI code page, which cannot hold
// every character: the arguments come from the UTF-16 command line instead.
#include "cli/utf8_arguments.h"

#include <windows.h>
#include <shellapi.h>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

std::string ToUtf8(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], size, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr || count != argc) {
        if (wide != nullptr) LocalFree(wide);
        return std::vector<std::string>(argv, argv + argc);  // the narrow ones are all there is
    }
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
