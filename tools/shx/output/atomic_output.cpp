#include "output/atomic_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// A fresh file beside target; its name starts with a dot so that a directory
// listing does not show it while it is written.
FILE* OpenTemp(const std::string& target, std::string& tempPath) {
    std::filesystem::path t(target);
    std::filesystem::path dir = t.parent_path();
    const std::string base = "." + t.filename().string() + ".tmp";
#ifdef _WIN32
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = dir / (base + std::to_string(_getpid()) + "-" + std::to_string(attempt));
        tempPath = candidate.string();
        FILE* f = nullptr;
        if (!std::filesystem::exists(candidate) && fopen_s(&f, tempPath.c_str(), "wb") == 0) return f;
    }
    return nullptr;
#else
    std::string pattern = (dir / (base + "XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd < 0) return nullptr;
    tempPath = buf.data();
    // mkstemp makes the file private; the output gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        std::remove(tempPath.c_str());
    }
    return f;
#endif
}

}  // namespace

OutputBatch::~OutputBatch() {
    if (committed_) return;
    for (const Staged& s : staged_) {
        if (!s.temp.empty()) std::remove(s.temp.c_str());
    }
}

bool OutputBatch::Stage(const std::string& path, const std::string& content, std::string& error) {
    if (path == "-") {
        staged_.push_back({path, std::string(), content});
        return true;
    }
    std::string temp;
    FILE* f = OpenTemp(path, temp);
    if (f == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    staged_.push_back({path, temp, std::string()});
    const bool written = content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool OutputBatch::Commit(std::string& error) {
    committed_ = true;
    bool ok = true;
    for (const Staged& s : staged_) {
        if (!ok) {
            if (!s.temp.empty()) std::remove(s.temp.c_str());
            continue;
        }
        if (s.temp.empty()) {
            if (!s.content.empty() && std::fwrite(s.content.data(), 1, s.content.size(), stdout) != s.content.size()) {
                error = "cannot write to standard output";
                ok = false;
            }
            std::fflush(stdout);
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(s.temp, s.target, ec);
        if (ec) {
            error = "cannot write " + s.target + ": " + ec.message();
            std::remove(s.temp.c_str());
            ok = false;
        }
    }
    return ok;
}

bool WriteOutputFile(const std::string& path, const std::string& content, std::string& error) {
    OutputBatch batch;
    return batch.Stage(path, content, error) && batch.Commit(error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
