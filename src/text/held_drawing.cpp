#include "text/held_drawing.h"

#include <mutex>
#include <string>

#include "text/core_state.h"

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
    bool engineFailed = false;
    bool drawn;
    {
        std::lock_guard<std::mutex> lock(f.use);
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
