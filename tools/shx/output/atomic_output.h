// Output files written so that no partial file is ever left behind: each file
// is written to a temporary file next to its target and renamed over the
// target only when every file of the batch has been written.
#ifndef SHX_TOOL_ATOMIC_OUTPUT_H
#define SHX_TOOL_ATOMIC_OUTPUT_H

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

class OutputFile;

/// The path "-" stands for standard output and is written at Commit.
class OutputBatch {
public:
    OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;
    /// Removes the temporary files of a batch that was not committed.
    ~OutputBatch();

    /// Writes content to a temporary file beside path; false and a reason on failure.
    bool Stage(const std::string& path, const std::string& content, std::string& error);
    /// Renames every staged file over its target; false and a reason on failure
    /// (the targets renamed before the failure stay, the rest are removed).
    bool Commit(std::string& error);

private:
    struct Staged {
        std::unique_ptr<OutputFile> file;  ///< null for standard output
        std::string content;               ///< kept only for standard output
    };
    std::vector<Staged> staged_;
};

/// Stages and commits one file.
bool WriteOutputFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
