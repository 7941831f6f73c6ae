// One output file, written as it is produced and never left half-written:
//  - "-" is standard output, written as the data comes;
//  - a device or FIFO (a path to /dev/null, a terminal, a pipe) is written in
//    place, never replaced;
//  - anything else is written to a temporary file in the folder of the real
//    target (a symlink is followed to its target first) and renamed over the
//    target at Commit, keeping an existing file's permissions. A file that is
//    not committed is removed.
// Every write, the final flush and the close are checked; the first failure
// is kept and reported as one line.
#ifndef SHX_TOOL_OUTPUT_FILE_H
#define SHX_TOOL_OUTPUT_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    /// Removes the temporary file of an output that was not committed.
    ~OutputFile();

    /// Opens path for writing; false and a reason on failure.
    bool Open(const std::string& path, std::string& error);
    /// Appends bytes; false once any write has failed.
    bool Write(const char* data, std::size_t size);
    bool Write(const std::string& s) { return Write(s.data(), s.size()); }
    /// Flushes and closes the file; false and a reason when that or any
    /// write failed (the temporary file is then removed).
    bool Finish(std::string& error);
    /// Finishes the file and renames a temporary file over its target.
    bool Commit(std::string& error);
    /// Bytes written so far.
    std::uint64_t Size() const { return size_; }
    const std::string& Path() const { return path_; }

private:
    void Discard();

    std::string path_;    ///< as given
    std::string target_;  ///< the file renamed over, symlinks resolved
    std::string temp_;    ///< empty when written in place
    FILE* file_ = nullptr;
    bool toStdout_ = false;
    bool failed_ = false;
    bool finished_ = false;
    int errno_ = 0;
    std::uint64_t size_ = 0;
};

/// Whether standard output was closed when the tool started (writing to it
/// then fails with a clear message rather than into some other file).
bool StandardOutputClosed();
/// Keeps the standard streams' descriptors taken, so that no file the tool
/// opens becomes its standard output by accident. Call first in main.
void GuardStandardStreams();

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
