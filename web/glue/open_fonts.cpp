/*
 * Keeps the open fonts in one map under rising handle numbers, beside a single shared record of
 * the latest failure. KeepFont takes ownership, FindFont lends a raw pointer, and CloseFont
 * destroys the font, ending that pointer and references got from Model. Fail overwrites the
 * record, and success does not clear it.
 */
#include "open_fonts.h"

#include <map>

namespace Vorn {
namespace SHX {
namespace Web {

namespace {

std::map<int, std::unique_ptr<OpenFont>> gFonts;
int gLastHandle = 0;

}  // namespace

const FontModel::ReadResult& OpenFont::Model(bool big) {
    std::unique_ptr<FontModel::ReadResult>& model = big ? bigModel : normalModel;
    // Whatever the first read gives, defects included, is kept until the font closes.
    if (!model) {
        model = std::make_unique<FontModel::ReadResult>(FontModel::ReadFontFile(big ? text.big_path() : text.path()));
    }
    return *model;
}

int KeepFont(std::unique_ptr<OpenFont> font) {
    const int handle = ++gLastHandle;
    gFonts[handle] = std::move(font);
    return handle;
}

OpenFont* FindFont(int handle) {
    const auto it = gFonts.find(handle);
    return it == gFonts.end() ? nullptr : it->second.get();
}

void CloseFont(int handle) { gFonts.erase(handle); }

LastError& LastFailure() {
    static LastError last;
    return last;
}

int Fail(int code, std::string message, long long offset) {
    LastError& last = LastFailure();
    last.code = code;
    last.message = std::move(message);
    last.offset = offset;
    return 0;
}

int Fail(const Text::Error& error) {
    return Fail(static_cast<int>(error.code), error.message, static_cast<long long>(error.offset));
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
