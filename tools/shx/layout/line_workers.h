// A text's lines measured, or laid out and written as SVG, on a few threads
// at once, and handed over in order. Each thread works with font objects of
// its own and does for its lines just what the caller would do for them one
// after another (TextLines::Measure and LineBox; TextLines::Layout and
// DrawLineGroup onto an SvgWriter of its own), so what the caller makes of
// them is the same byte for byte. A few lines are held at once, whatever the
// length of the text.
#ifndef SHX_TOOL_LINE_WORKERS_H
#define SHX_TOOL_LINE_WORKERS_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "layout/text_lines.h"
#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

class SvgWriter;

/// What a thread made of one line.
struct LinePart {
    bool ok = false;
    std::string text;                ///< the line's SVG; the one-line error when not ok
    std::uint64_t geometry = 0;      ///< its segments, arcs and circles (GeometryCount)
    std::uint64_t missingCount = 0;  ///< its characters without a glyph (MissingCount)
    std::vector<char32_t> missing;   ///< those characters, each once, in order
    Extents box;                     ///< its measured box (LineBox)
};

/// Takes a measured line's geometry count, missing characters and box into part.
void TakeMeasures(const Text::Result& laid, bool strokesOnly, const Placement& placement, LinePart& part);

enum class LineWork {
    kMeasure,  ///< geometry, missing characters and box; no text
    kSvg,      ///< the SVG text of the line's group
};

class LineWorkers {
public:
    /// Starts `threads` threads on the lines of `lines`; fewer where the
    /// system gives fewer (Started() says whether any runs). strokesOnly as
    /// for LineBox.
    LineWorkers(const TextLines& lines, LineWork work, bool strokesOnly, unsigned threads);
    /// Stops the threads and waits for them.
    ~LineWorkers();
    LineWorkers(const LineWorkers&) = delete;
    LineWorkers& operator=(const LineWorkers&) = delete;

    bool Started() const { return !threads_.empty(); }
    /// The next line's part, from line 0 on; valid until the next call.
    /// Null with one line once the line could not be laid out.
    const LinePart* Next(std::string& error);

private:
    struct Slot {
        std::size_t line = 0;
        bool ready = false;
        LinePart part;
    };
    void Stop();
    void Run(std::size_t first, std::size_t step);
    void Make(TextLines& twin, std::size_t i, Text::Result& laid, SvgWriter& writer, LinePart& part) const;
    bool Wait(std::size_t line);
    void Post(std::size_t line, LinePart& part);

    const TextLines& lines_;
    const LineWork work_;
    const bool strokesOnly_;
    std::vector<Slot> slots_;  // line i is made in slots_[i % slots_.size()]
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t taken_ = 0;  // lines handed out; the caller holds line taken_ - 1
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
