/*
 * Holds finished temporary files, and text meant for standard output, until Commit releases them
 * in the order staged.
 */
#include "output/atomic_output.h"

#include "output/output_file.h"

namespace Vorn {
namespace SHX {
namespace Tool {

// Defined here, where OutputFile is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
OutputBatch::OutputBatch() = default;
OutputBatch::~OutputBatch() = default;

bool OutputBatch::Stage(const std::string& path, const std::string& content, std::string& error) {
    if (path == "-") {
        staged_.push_back({nullptr, content});
        return true;
    }
    auto file = std::make_unique<OutputFile>();
    if (!file->Open(path, error)) return false;
    file->Write(content);
    // A file joins the batch only once it is finished, so Commit meets no half-written one.
    if (!file->Finish(error)) return false;
    staged_.push_back({std::move(file), std::string()});
    return true;
}

bool OutputBatch::Commit(std::string& error) {
    bool ok = true;
    for (Staged& s : staged_) {
        if (!ok) break;  // the rest are removed with their OutputFile
        if (s.file != nullptr) {
            ok = s.file->Commit(error);
            continue;
        }
        OutputFile out;
        ok = out.Open("-", error);
        if (ok) {
            out.Write(s.content);
            ok = out.Commit(error);
        }
    }
    // Clearing after success and failure alike leaves the batch empty.
    staged_.clear();
    return ok;
}

bool WriteOutputFile(const std::string& path, const std::string& content, std::string& error) {
    OutputBatch batch;
    return batch.Stage(path, content, error) && batch.Commit(error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
