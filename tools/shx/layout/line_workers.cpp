#include "layout/line_workers.h"

#include <new>
#include <system_error>
#include <utility>

#include "output/svg_writer.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Lines a thread may have made ahead of the caller. Two kept the threads
// waiting on the caller, and on each other at every hand-over; sixteen cost
// a few megabytes more for long lines.
constexpr std::size_t kLinesInHand = 16;

}  // namespace

void TakeMeasures(const Text::Result& laid, bool strokesOnly, const Placement& placement, LinePart& part) {
    part.geometry = GeometryCount(laid);
    part.missingCount = MissingCount(laid);
    part.missing = laid.missing;
    // A paragraph's result holds all its wrapped lines; a plain line's one.
    part.box = Extents();
    for (std::size_t k = 0; k < laid.lines.size(); ++k) part.box.Add(LineBox(laid, k, strokesOnly, placement));
}

LineWorkers::LineWorkers(const TextLines& lines, LineWork work, bool strokesOnly, unsigned threads)
    : lines_(lines), work_(work), strokesOnly_(strokesOnly) {
    // No more threads than lines; kLinesInHand lines in hand for each
    // thread, so that none waits for the caller while it takes a line.
    if (threads > lines.Size()) threads = static_cast<unsigned>(lines.Size());
    slots_.resize(kLinesInHand * static_cast<std::size_t>(threads));
    try {
        for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this, t, threads] { Run(t, threads); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for: stop the ones started, and the
        // caller works through the lines itself.
        Stop();
        threads_.clear();
    }
}

LineWorkers::~LineWorkers() { Stop(); }

void LineWorkers::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) {
        if (t.joinable()) t.join();
    }
}

bool LineWorkers::Wait(std::size_t line) {
    // Line `line` goes where line - slots went: wait until the caller has
    // let go of that one.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || line + 1 < taken_ + slots_.size(); });
    return !stop_;
}

void LineWorkers::Post(std::size_t line, LinePart& part) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slots_[line % slots_.size()];
        slot.line = line;
        slot.ready = true;
        // Swapped, so that the slot's old room serves the thread's next line.
        std::swap(slot.part, part);
    }
    changed_.notify_all();
}

void LineWorkers::Make(TextLines& twin, std::size_t i, Text::Result& laid, SvgWriter& writer,
                       LinePart& part) const {
    part.text.clear();
    if (work_ == LineWork::kMeasure) {
        part.ok = twin.Measure(i, laid, part.text);
        if (part.ok) TakeMeasures(laid, strokesOnly_, twin.GetPlacement(), part);
        return;
    }
    part.ok = twin.Layout(i, laid, part.text);
    if (!part.ok) return;
    DrawLineGroup(laid, i, writer);
    writer.TakeBody(part.text);
}

void LineWorkers::Run(std::size_t first, std::size_t step) {
    TextLines twin;
    SvgWriter writer;
    Text::Result laid;
    LinePart part;
    std::string openError;
    bool opened = false;
    try {
        opened = twin.OpenTwin(lines_, openError);
    } catch (const std::bad_alloc&) {
        openError = "out of memory";
    }
    for (std::size_t i = first; i < lines_.Size(); i += step) {
        if (!Wait(i)) return;
        try {
            if (opened) {
                Make(twin, i, laid, writer, part);
            } else {
                part.ok = false;
                part.text = openError;
            }
        } catch (const std::bad_alloc&) {
            part.ok = false;
            part.text = "out of memory";
        }
        const bool ok = part.ok;
        Post(i, part);
        // The caller stops at a line that failed.
        if (!ok) return;
    }
}

const LinePart* LineWorkers::Next(std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (taken_ >= lines_.Size()) {
        error = "no more lines";
        return nullptr;
    }
    const std::size_t line = taken_++;
    changed_.notify_all();
    Slot& slot = slots_[line % slots_.size()];
    changed_.wait(lock, [&] { return slot.ready && slot.line == line; });
    if (slot.part.ok) return &slot.part;
    error = slot.part.text;
    return nullptr;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
