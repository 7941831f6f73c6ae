// The fonts the JavaScript side holds, by handle: a handle stays valid until
// it is closed, so several fonts (and pairs) may be open at once.
#ifndef SHX_WEB_OPEN_FONTS_H
#define SHX_WEB_OPEN_FONTS_H

#include <memory>
#include <string>

#include <shx/font_model.h>
#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Web {

/// One open font or pair: the text API's font and what the font model reads
/// of each file (on first use: most pages never ask for a program).
struct OpenFont {
    Text::Font text;
    std::unique_ptr<FontModel::ReadResult> normalModel;
    std::unique_ptr<FontModel::ReadResult> bigModel;
    const FontModel::ReadResult& Model(bool big);
};

/// Keeps a font; its handle (never 0, never reused) is returned.
int KeepFont(std::unique_ptr<OpenFont> font);
/// The font of a handle, or null when it is unknown or closed.
OpenFont* FindFont(int handle);
/// Lets go of a handle (nothing when it is unknown).
void CloseFont(int handle);

/// The last call's failure, read by the JavaScript side after a call said 0.
struct LastError {
    int code = 0;
    std::string message;
    long long offset = -1;
};
LastError& LastFailure();
/// Records a failure and returns 0, for `return Fail(...)`.
int Fail(int code, std::string message, long long offset = -1);
int Fail(const Text::Error& error);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
