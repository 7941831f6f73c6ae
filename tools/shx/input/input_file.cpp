/*
 * Loads a whole file or standard input into a string under a byte limit and turns each failure
 * into a one-line reason. ReadInputFile checks the kind of path first, then the reported size, and
 * only then opens the file. ReadStream applies the limit again while reading, because standard
 * input reports no size here and a file can grow after the check.
 */
#include "input/input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

namespace fs = std::filesystem;

// Whole MiB, rounded down: 16777216 bytes give "16 MiB", and a limit under 1 MiB would print as "0
// MiB".
std::string SizeText(std::uint64_t bytes) {
    return std::to_string(bytes / (1024u * 1024u)) + " MiB";
}

// Reads f to its end, or to one byte past maxBytes.
bool ReadStream(FILE* f, std::uint64_t maxBytes, std::string& bytes, bool& tooLarge) {
    bytes.clear();
    tooLarge = false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.append(buf, n);
        // Tested after the append, so a stream of exactly maxBytes passes, and bytes can briefly
        // exceed the limit by up to one buffer.
        if (bytes.size() > maxBytes) {
            tooLarge = true;
            // Too large is not a read error: the caller must look at tooLarge even when the result
            // is true.
            return true;
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    return std::ferror(f) == 0;
}

}  // namespace

bool CheckRegularFile(const std::string& path, const std::string& what, std::string& error) {
    std::error_code ec;
    const fs::file_status st = fs::status(Paths::FsPath(path), ec);
    // When the status is "not found" but ec is clear, ENOENT supplies the message text.
    if (ec || !fs::exists(st)) {
        error = "cannot open " + what + " " + path + ": " + (ec ? ec.message() : std::strerror(ENOENT));
        return false;
    }
    if (fs::is_directory(st)) {
        error = what + " " + path + " is a folder, not a file";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = what + " " + path + " is not a regular file";
        return false;
    }
    return true;
}

bool ReadInputFile(const std::string& path, const std::string& what, std::uint64_t maxBytes, bool allowStdin,
                   std::string& bytes, std::string& error) {
    bool tooLarge = false;
    if (allowStdin && path == "-") {
        if (!ReadStream(stdin, maxBytes, bytes, tooLarge)) {
            error = "cannot read " + what + " from standard input";
            return false;
        }
    } else {
        if (!CheckRegularFile(path, what, error)) return false;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(Paths::FsPath(path), ec);
        // If the size cannot be had, reading goes ahead and ReadStream alone holds the limit.
        if (!ec && size > maxBytes) {
            tooLarge = true;
        } else {
            FILE* f = Paths::OpenUtf8Path(path, "rb");
            if (f == nullptr) {
                error = "cannot open " + what + " " + path + ": " + std::strerror(errno);
                return false;
            }
            const bool ok = ReadStream(f, maxBytes, bytes, tooLarge);
            std::fclose(f);
            if (!ok) {
                error = "cannot read " + what + " " + path;
                return false;
            }
        }
    }
    // Both size checks meet here; clearing drops the partial content, so no cut-off text reaches
    // the caller.
    if (tooLarge) {
        bytes.clear();
        error = what + " " + (path == "-" ? std::string("on standard input") : path) + " is larger than " +
                SizeText(maxBytes);
        return false;
    }
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
