#include "text/font_check.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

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
constexpr int kMaxShapesCodeRange = 8192;

Error Fail(ErrorCode code, const std::string& message, std::int64_t offset = -1) {
    return Error{code, message, offset};
}

Error DamagedAt(const std::string& path, const std::string& what, std::size_t offset) {
    return Fail(ErrorCode::kDamaged, path + " is damaged at offset " + std::to_string(offset) + ": " + what,
                static_cast<std::int64_t>(offset));
}

bool StartsWith(const std::vector<unsigned char>& bytes, const char* signature) {
    const std::size_t n = std::strlen(signature);
    return bytes.size() >= n && std::memcmp(bytes.data(), signature, n) == 0;
}

// Little-endian reads that report where the data ran out.
struct Reader {
    const std::vector<unsigned char>& bytes;
    std::size_t pos;
    bool U16(int& v) {
        if (bytes.size() - pos < 2) return false;
        v = bytes[pos] | (bytes[pos + 1] << 8);
        pos += 2;
        return true;
    }
    bool I16(int& v) {
        if (!U16(v)) return false;
        if (v >= 0x8000) v -= 0x10000;
        return true;
    }
    bool Skip(std::size_t n) {
        if (bytes.size() - pos < n) return false;
        pos += n;
        return true;
    }
};

// The shapes loader's reading, step by step, so that a damaged font is named
// with the place where its reading fails.
bool CheckShapes(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t start,
                 CheckedFile& out, Error& error) {
    Reader in{bytes, start};
    int first, last, count;
    if (!in.U16(first) || !in.U16(last)) {
        error = DamagedAt(path, "the file ends before its code range", in.pos);
        return false;
    }
    out.shapeCollection = first != 0;
    if (out.shapeCollection) return true;  // refused by kind before anything else is read
    const std::size_t countAt = in.pos;
    if (!in.I16(count) || count <= 0) {
        error = DamagedAt(path, "no shape count", countAt);
        return false;
    }
    struct Entry {
        int code, length;
    };
    std::vector<Entry> index(static_cast<std::size_t>(count));
    const std::size_t indexAt = in.pos;
    for (Entry& e : index) {
        if (!in.I16(e.code) || !in.I16(e.length)) {
            error = DamagedAt(path, "the shape index breaks off", in.pos);
            return false;
        }
    }
    // Version 1.0 files also get copies at 256 to 258 from older codes.
    const bool oldVersion = bytes.size() >= 21 && std::memcmp(&bytes[18], "1.0", 3) == 0;
    if (oldVersion) {
        for (const Entry& e : index) {
            const int c = e.code;
            int extra = -1;
            if (c == 127 || c == 248) extra = 256;
            if (c == 128 || c == 241) extra = 257;
            if (c == 129 || c == 237) extra = 258;
            if (extra > last) last = extra;
        }
    }
    const int range = last - first + 1;
    if (range <= 0 || range >= kMaxShapesCodeRange) {
        error = DamagedAt(path, "an impossible code range", start);
        return false;
    }
    std::vector<bool> seen(static_cast<std::size_t>(range), false);
    for (std::size_t i = 0; i < index.size(); ++i) {
        const Entry& e = index[i];
        if (e.code < first || e.code > last) {
            error = DamagedAt(path, "shape " + std::to_string(e.code) + " lies outside the code range",
                              indexAt + 4 * i);
            return false;
        }
        if (seen[static_cast<std::size_t>(e.code - first)]) continue;
        seen[static_cast<std::size_t>(e.code - first)] = true;
        if (e.length < 0) {
            error = DamagedAt(path, "shape " + std::to_string(e.code) + " has a negative length", indexAt + 4 * i);
            return false;
        }
        const std::size_t at = in.pos;
        if (!in.Skip(static_cast<std::size_t>(e.length))) {
            error = DamagedAt(path, "shape " + std::to_string(e.code) + " runs past the end of the file", at);
            return false;
        }
    }
    const std::size_t markerAt = in.pos;
    if (bytes.size() - in.pos < 3 || std::memcmp(&bytes[in.pos], "EOF", 3) != 0) {
        error = DamagedAt(path, "no end marker after the shapes", markerAt);
        return false;
    }
    return true;
}

}  // namespace

bool CheckFontFile(const std::string& path, CheckedFile& out, Error& error) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = Fail(ErrorCode::kNotFound, "no such font file: " + path);
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = Fail(ErrorCode::kNotReadable, path + " is not a regular file");
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = Fail(ErrorCode::kNotReadable, "cannot read " + path);
        return false;
    }
    if (size > kMaxFontFileSize) {
        error = Fail(ErrorCode::kNotReadable, path + " is larger than a font can be (" +
                                                  std::to_string(kMaxFontFileSize >> 20) + " MiB)");
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = Fail(ErrorCode::kNotReadable, "cannot open " + path);
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) {
        error = Fail(ErrorCode::kNotReadable, "cannot read " + path);
        return false;
    }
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
    std::size_t end = kSignatureBytes;
    while (end < bytes.size() && bytes[end] != kEndOfHeader) ++end;
    if (end == bytes.size()) {
        error = DamagedAt(path, "its header does not end", end);
        return false;
    }
    if (out.kind == FileKind::kShapes) return CheckShapes(path, bytes, end + 1, out, error);
    return true;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
