#include "text/held_drawing.h"

#include <cstdio>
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
                     " allows (its font may be hostile); raise the work limit to draw it",
                 -1};
}

Error GeometryLimitReached(std::uint64_t limit) {
    return Error{ErrorCode::kGeometryLimit,
                 "the text makes more than " + std::to_string(limit) +
                     " segments, arcs and circles (its font may be hostile); raise the geometry limit to draw it",
                 -1};
}

Error NotFinite(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return Error{ErrorCode::kNotFinite,
                 std::string("the glyph of ") + name + " reaches beyond finite numbers (it may divide its lengths by 0)",
                 -1};
}

bool DrawUnitsHeld(FontData& f, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget, bool bounded,
                   std::uint64_t geometryLimit, RawLine& out, Error& error) {
    LineEnd end;
    bool copied;
    {
        // A line of characters drawn before is placed from the cache alone,
        // beside other threads doing the same with the font.
        std::shared_lock<std::shared_mutex> reading(f.copies);
        copied = DrawCopiedLine(f, units, sink, budget, bounded, out, end);
    }
    if (!copied) {
        std::lock_guard<std::mutex> lock(f.use);
        std::unique_lock<std::shared_mutex> writing(f.copies);
        DrawSection section(f.encodingClass);
        end = DrawLine(f, units, sink, budget, bounded, out);
    }
    switch (end) {
        case LineEnd::kDone: return true;
        case LineEnd::kWorkLimit: error = WorkLimitReached(budget.limit); break;
        case LineEnd::kGeometryLimit: error = GeometryLimitReached(geometryLimit); break;
        case LineEnd::kNotFinite: error = NotFinite(out.glyphs.back().code); break;
        case LineEnd::kEngineFailed: error = Error{ErrorCode::kOutOfMemory, "out of memory while drawing", -1}; break;
    }
    return false;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
