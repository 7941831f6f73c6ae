// Opening a font file, recognising its kind and handing it to its loader.
#include "fontfile/font_file.h"

#include <cstring>
#include "fontfile/byte_reader.h"
#include "fontfile/wide_open.h"
#include <shx/general_font.h>

namespace Vorn {
namespace SHX {

FILE* gLoadFile = nullptr;
std::atomic<int> gMessagesMuted{0};

namespace {

constexpr char kShapesSignature[] = "Tessarn-86 shapes";
constexpr char kBigFontSignature[] = "Tessarn-86 bigfont";
constexpr char kUnifontSignature[] = "Tessarn-86 unifont";
constexpr std::size_t kSignatureBytes = 19;
constexpr long kVersionOffset = 18;
constexpr std::uint8_t kEndOfHeader = 0x1A;

// 1 "1.0", 2 "1.1", -1 other.
int VersionOf(const char text[3]) {
    if (std::memcmp(text, "1.0", 3) == 0) return 1;
    if (std::memcmp(text, "1.1", 3) == 0) return 2;
    return -1;
}

bool StartsWith(const char* bytes, const char* signature) {
    return std::strncmp(bytes, signature, std::strlen(signature)) == 0;
}

// Length of path, counted no further than one past the longest accepted.
std::size_t BoundedLength(const wchar_t* path) {
    std::size_t n = 0;
    while (n <= static_cast<std::size_t>(kMaxPathLength) && path[n] != 0) ++n;
    return n;
}

int FailLoad(int result, bool message) {
    if (message && MessagesAllowed()) std::printf("reading error\n");
    CloseLoadFile();
    return result;
}

}  // namespace

void CloseLoadFile() {
    if (gLoadFile != nullptr) std::fclose(gLoadFile);
    gLoadFile = nullptr;
}

bool RoleAccepts(int mode, FontClass cls) {
    const int all = kRoleText | kRoleShapeFile | kRoleBigFont;
    if (mode == 0 || (mode & all) == all) return true;
    switch (cls) {
        case FontClass::kTextFont: return (mode & kRoleText) != 0;
        case FontClass::kShapeFile: return (mode & kRoleShapeFile) != 0;
        case FontClass::kBigFont: return (mode & (kRoleBigFont | kRoleText)) != 0;
    }
    return false;
}

int ReadShapesVersion() {
    if (gLoadFile == nullptr) return -1;
    const long remembered = std::ftell(gLoadFile);
    char text[3] = {0, 0, 0};
    if (std::fseek(gLoadFile, kVersionOffset, SEEK_SET) == 0) {
        FileReader in = ReadFile(gLoadFile);
        for (char& c : text) {
            std::uint8_t b;
            if (!in.U8(b)) break;
            c = static_cast<char>(b);
        }
    }
    if (remembered >= 0) std::fseek(gLoadFile, remembered, SEEK_SET);
    return VersionOf(text);
}

int OpenFontFile(SHFontPair* pair, const wchar_t* path, int mode, int* kind) {
    gLoadFile = nullptr;
    // A null path is refused like an over-long one: nothing to open, no message.
    if (path == nullptr || pair == nullptr) return 0;
    if (BoundedLength(path) > static_cast<std::size_t>(kMaxPathLength)) return 0;

    gLoadFile = OpenWidePath(path);
    if (gLoadFile == nullptr) return FailLoad(-1, true);

    FileReader in = ReadFile(gLoadFile);
    char head[kSignatureBytes];
    if (!in.Bytes(head, sizeof head)) return FailLoad(-1, false);

    int found;
    if (StartsWith(head, kShapesSignature)) {
        found = kKindShapes;
    } else if (StartsWith(head, kBigFontSignature)) {
        found = kKindBigFont;
    } else if (StartsWith(head, kUnifontSignature)) {
        found = kKindUnifont;
    } else {
        return FailLoad(-1, true);
    }
    // The version text (offset 18, what ReadShapesVersion reads) is taken from
    // the bytes read on the way to the end of the header, without seeking:
    // when that end comes before offset 21, the text cannot be "1.0" or "1.1".
    char version[3] = {head[kVersionOffset], 0, 0};
    for (std::size_t at = kSignatureBytes;; ++at) {
        std::uint8_t b;
        if (!in.U8(b)) return FailLoad(-1, true);
        if (at < kVersionOffset + 3) version[at - kVersionOffset] = static_cast<char>(b);
        if (b == kEndOfHeader) break;
    }

    if (kind != nullptr) *kind = found;
    int result;
    switch (found) {
        case kKindShapes: result = LoadShapesFont(pair, path, mode, VersionOf(version)); break;
        case kKindUnifont: result = LoadUnifont(pair, path, mode); break;
        default: result = LoadBigFont(pair, path, mode, kKindBigFont); break;
    }
    // The loaders close the file on every road; this keeps the promise that no
    // stream outlives the call even if one of them did not.
    CloseLoadFile();
    return result;
}

}  // namespace SHX
}  // namespace Vorn
