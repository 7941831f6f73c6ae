/*
 * Carries one output from Open through Write and Finish to Commit. Open picks standard output, a
 * device written in place or a registered temporary file, and only the last sets temp_, which
 * Commit and Discard test to see whether there is anything to rename or remove. A write error is
 * remembered and stops later writes, then turns into a message at Finish. An output destroyed
 * before Commit loses its temporary file and leaves the target as it was.
 */
#include "output/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "output/std_streams.h"
#include "output/temp_file.h"
#include "output/temp_registry.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

namespace fs = std::filesystem;

// The file a path finally names: symlinks followed (also a dangling one, whose
// target is then created), so that the temporary lands in the target's folder
// and the rename replaces the target rather than the link.
fs::path ResolveLinks(const fs::path& path) {
    fs::path p = path;
    // The limit ends a cycle of links; the path reached by then is returned as it stands.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative link counts from the link's own folder: /a/b pointing to c/d gives /a/c/d.
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p;
}

std::string Reason(int err) {
    return err != 0 ? std::strerror(err) : "write failed";
}

bool gStdoutClosed = false;

}  // namespace

void GuardStandardStreams() {
    // Until this has run, StandardOutputClosed answers false.
    gStdoutClosed = TakeClosedStandardStreams();
}

bool StandardOutputClosed() {
    return gStdoutClosed;
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    // Standard output belongs to the process, so it is let go but not closed.
    if (file_ != nullptr && !toStdout_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) {
        // Removed before it is unregistered, so that an interruption between the two still finds
        // it in the registry.
        Paths::RemoveUtf8Path(temp_);
        UnregisterTemp(temp_);
    }
    temp_.clear();
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    path_ = path;
    if (path == "-") {
        if (StandardOutputClosed()) {
            error = "cannot write to standard output: it is closed";
            return false;
        }
        toStdout_ = true;
        file_ = stdout;
        return true;
    }
    const fs::path target = ResolveLinks(Paths::FsPath(path));
    target_ = Paths::Utf8(target);
    std::error_code ec;
    const fs::file_status st = fs::status(target, ec);
    if (fs::is_directory(st)) {
        error = "cannot write " + path + ": it is a folder";
        return false;
    }
    if (fs::exists(st) && !fs::is_regular_file(st)) {
        // A device or FIFO is written where it is; replacing it would put a
        // plain file in its place.
        file_ = Paths::OpenUtf8Path(target_, "wb");
        if (file_ == nullptr) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    std::string dir = Paths::Utf8(target.parent_path());
    // A bare name such as out.svg has no parent path; its temporary goes in the current folder.
    if (dir.empty()) dir = ".";
    // Registered at once, so that an interruption removes it.
    CreateRegisteredTemp([&](std::string& temp) {
        file_ = OpenTempFile(dir, Paths::Utf8(target.filename()), fs::exists(st) ? target_ : std::string(), temp);
        if (file_ == nullptr) temp.clear();
        temp_ = temp;
    });
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        temp_.clear();
        return false;
    }
    return true;
}

bool OutputFile::Write(const char* data, std::size_t size) {
    if (failed_ || file_ == nullptr) return false;
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, file_) != size) {
        failed_ = true;
        errno_ = errno;
        return false;
    }
    size_ += size;
    return true;
}

bool OutputFile::Finish(std::string& error) {
    if (finished_) return true;
    const std::string where = toStdout_ ? std::string("to standard output") : path_;
    if (file_ == nullptr) {
        error = "cannot write " + where;
        return false;
    }
    // The first failure wins: a flush or close that fails later doesn't replace the errno_ kept by
    // Write.
    bool ok = !failed_;
    int err = errno_;
    if (std::fflush(file_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (toStdout_) {
        // The stream's error flag carries no errno, so err may stay 0 and Reason falls back to its
        // general text.
        if (std::ferror(file_) && ok) ok = false;
    } else {
        if (std::fclose(file_) != 0 && ok) {
            ok = false;
            err = errno;
        }
    }
    // Cleared even when fclose failed, since the stream is gone either way and Discard must not
    // close it again.
    file_ = nullptr;
    if (!ok) {
        error = "cannot write " + where + ": " + Reason(err);
        Discard();
        return false;
    }
    finished_ = true;
    return true;
}

bool OutputFile::Commit(std::string& error) {
    if (!Finish(error)) return false;
    if (!temp_.empty()) {
        std::error_code ec;
        // The file is already closed here, with its data flushed and checked, so a failed write
        // can't replace the target.
        fs::rename(Paths::FsPath(temp_), Paths::FsPath(target_), ec);
        if (ec) {
            error = "cannot write " + path_ + ": " + ec.message();
            Discard();
            return false;
        }
        UnregisterTemp(temp_);
        // With temp_ empty, the destructor has nothing to remove and a second Commit does nothing
        // more.
        temp_.clear();
    }
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
