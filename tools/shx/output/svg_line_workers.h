// The SVG text of a text's lines, made on a few threads at once and handed
// over in order. Each thread lays out its lines with font objects of its own
// and draws each into an SvgWriter of its own, just as the document's writer
// draws a line (DrawLineGroup), so the document comes out the same byte for
// byte as one drawn a line at a time. A few lines are held at once, whatever
// the length of the text.
#ifndef SHX_TOOL_SVG_LINE_WORKERS_H
#define SHX_TOOL_SVG_LINE_WORKERS_H

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "layout/text_lines.h"

namespace Vorn {
namespace SHX {
namespace Tool {

class SvgLineWorkers {
public:
    /// Starts `threads` threads on the lines of `lines`; fewer where the
    /// system gives fewer (Started() says whether any runs).
    SvgLineWorkers(const TextLines& lines, unsigned threads);
    /// Stops the threads and waits for them.
    ~SvgLineWorkers();
    SvgLineWorkers(const SvgLineWorkers&) = delete;
    SvgLineWorkers& operator=(const SvgLineWorkers&) = delete;

    bool Started() const { return !threads_.empty(); }
    /// The next line's SVG text, from line 0 on; valid until the next call.
    /// Null with one line once the line could not be drawn.
    const std::string* Next(std::string& error);

private:
    struct Slot {
        std::size_t line = 0;
        bool ready = false;
        bool ok = false;
        std::string text;  // the line's SVG, or why it could not be drawn
    };
    void Stop();
    void Run(std::size_t first, std::size_t step);
    bool Wait(std::size_t line);
    void Post(std::size_t line, bool ok, std::string& text);

    const TextLines& lines_;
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
