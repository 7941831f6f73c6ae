/*
 * Reads a font file into memory and tells which of three kinds it is by the text it starts with.
 * IdentifyFontFile fills a CheckedFile with the bytes, the kind and the offset just past the
 * header; ExplainLoadFailure works from those same fields, so it needs a CheckedFile that was
 * identified first. The file system is asked about the path before a byte is read, and the first
 * check that fails sets the error.
 */
#include "text/font_check.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "paths/utf8_path.h"
#include "text/font_reading.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

namespace fs = std::filesystem;

constexpr char kShapesSignature[] = "Tessarn-86 shapes";
constexpr char kBigFontSignature[] = "Tessarn-86 bigfont";
constexpr char kUnifontSignature[] = "Tessarn-86 unifont";
constexpr std::size_t kSignatureBytes = 19;
constexpr unsigned char kEndOfHeader = 0x1A;

// For errors that point at no byte of the file, hence the -1; DamagedAt is given a position
// instead.
Error Fail(ErrorCode code, const std::string& message) { return Error{code, message, -1}; }

// The size test comes first to keep memcmp inside the vector.
bool StartsWith(const std::vector<unsigned char>& bytes, const char* signature) {
    const std::size_t n = std::strlen(signature);
    return bytes.size() >= n && std::memcmp(bytes.data(), signature, n) == 0;
}

// Succeeds only when the file holds exactly size bytes; one that shrank shows as a short fread.
bool ReadWhole(const std::string& path, std::uintmax_t size, std::vector<unsigned char>& bytes) {
    std::FILE* f = Paths::OpenUtf8Path(path, "rb");
    if (f == nullptr) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // One more byte tells a file that grew since its size was taken.
    const bool atEnd = std::fgetc(f) == EOF;
    std::fclose(f);
    return got == bytes.size() && atEnd;
}

}  // namespace

bool IdentifyFontFile(const std::string& path, CheckedFile& out, Error& error) {
    std::error_code ec;
    const fs::file_status st = fs::status(Paths::FsPath(path), ec);
    // An error from status itself, such as a folder that may not be searched, is reported as
    // kNotFound too.
    if (ec || !fs::exists(st)) {
        error = Fail(ErrorCode::kNotFound, "no such font file: " + path);
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = Fail(ErrorCode::kNotReadable, path + " is not a regular file");
        return false;
    }
    const std::uintmax_t size = fs::file_size(Paths::FsPath(path), ec);
    if (ec) {
        error = Fail(ErrorCode::kNotReadable, "cannot read " + path);
        return false;
    }
    // Tested before ReadWhole, which allocates the whole size at once.
    if (size > kMaxFontFileSize) {
        error = Fail(ErrorCode::kNotReadable, path + " is larger than a font can be (" +
                                                  std::to_string(kMaxFontFileSize >> 20) + " MiB)");
        return false;
    }
    // From here on out is changed even when the call fails, so its fields count only after a
    // return of true.
    if (!ReadWhole(path, size, out.bytes)) {
        error = Fail(ErrorCode::kNotReadable, "cannot read " + path);
        return false;
    }
    const std::vector<unsigned char>& bytes = out.bytes;
    if (bytes.size() < kSignatureBytes) {
        error = Fail(ErrorCode::kNotShx, path + " is not an SHX font (too short)");
        return false;
    }
    if (StartsWith(bytes, kShapesSignature)) {
        out.kind = FileKind::kShapes;
    } else if (StartsWith(bytes, kBigFontSignature)) {
        out.kind = FileKind::kBigFont;
    } else if (StartsWith(bytes, kUnifontSignature)) {
        out.kind = FileKind::kUnifont;
    } else {
        error = Fail(ErrorCode::kNotShx, path + " is not an SHX font");
        return false;
    }
    // The search starts at index 19, past the longest signature; an end byte at index 24 gives a
    // bodyStart of 25.
    std::size_t end = kSignatureBytes;
    while (end < bytes.size() && bytes[end] != kEndOfHeader) ++end;
    if (end == bytes.size()) {
        error = DamagedAt(path, "its header does not end", end);
        return false;
    }
    out.bodyStart = end + 1;
    if (out.kind == FileKind::kShapes) {
        ByteReader in{bytes, out.bodyStart};
        int first = 0;
        // A body too short for this number gives false, not an error. For the other kinds the flag
        // stays as the caller had it.
        out.shapeCollection = in.U16(first) && first != 0;
    }
    return true;
}

Error ExplainLoadFailure(const std::string& path, const CheckedFile& file) {
    Error why;
    switch (file.kind) {
        case FileKind::kShapes: why = ExplainShapesFont(path, file.bytes, file.bodyStart); break;
        case FileKind::kBigFont: why = ExplainBigFont(path, file.bytes, file.bodyStart); break;
        case FileKind::kUnifont: why = ExplainUnifont(path, file.bytes); break;
    }
    // kNone means the explainer found no cause, so the general message below is used and the
    // caller gets an error either way.
    if (why.code != ErrorCode::kNone) return why;
    return Fail(ErrorCode::kDamaged, path + " could not be loaded: its contents are damaged");
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
