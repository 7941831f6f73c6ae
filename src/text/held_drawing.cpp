#include "text/held_drawing.h"

#include <mutex>
#include <shared_mutex>
#include <string>

#include "text/core_state.h"
#include "text/line_run.h"

namespace Vorn {
namespace SHX {
namespace Text {

Error WorkLimitReached(std::uint64_t limit) {
    return Error{ErrorCode::kWorkLimit,
                 "the text needs more work than the limit of " + std::to_string(limit) +
                     " allows (its font may be hostile); raise Options::work_limit to draw it",
                 -1};
}

bool DrawUnitsHeld(FontData& f, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget, RawLine& out,
                   Error& error) {
    {
        // A line of characters drawn before is placed from the cache alone,
        // beside other threads doing the same with the font.
        std::shared_lock<std::shared_mutex> reading(f.copies);
        const CopiedLine copied = DrawCopiedLine(f, units, sink, budget, out);
        if (copied == CopiedLine::kDrawn) return true;
        if (copied == CopiedLine::kWorkLimit) {
            error = WorkLimitReached(budget.limit);
            return false;
        }
    }
    bool engineFailed = false;
    bool drawn;
    {
        std::lock_guard<std::mutex> lock(f.use);
        std::unique_lock<std::shared_mutex> writing(f.copies);
        DrawSection section(f.encodingClass);
        drawn = DrawLine(f, units, sink, budget, out, engineFailed);
    }
    if (drawn) return true;
    error = engineFailed ? Error{ErrorCode::kOutOfMemory, "out of memory while drawing", -1}
                         : WorkLimitReached(budget.limit);
    return false;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
