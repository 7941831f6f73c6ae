#include "output/svg_line_workers.h"

#include <new>
#include <system_error>

#include "output/svg_writer.h"

namespace Vorn {
namespace SHX {
namespace Tool {

SvgLineWorkers::SvgLineWorkers(const TextLines& lines, unsigned threads) : lines_(lines) {
    // Two lines in hand for each thread, so that none waits for the
    // caller while it writes a line.
    slots_.resize(2 * static_cast<std::size_t>(threads));
    try {
        for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this, t, threads] { Run(t, threads); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for: stop the ones started, and the
        // caller draws the lines itself.
        Stop();
        threads_.clear();
    }
}

SvgLineWorkers::~SvgLineWorkers() { Stop(); }

void SvgLineWorkers::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) {
        if (t.joinable()) t.join();
    }
}

bool SvgLineWorkers::Wait(std::size_t line) {
    // Line `line` goes where line - slots went: wait until the caller has
    // let go of that one.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || line + 1 < taken_ + slots_.size(); });
    return !stop_;
}

void SvgLineWorkers::Post(std::size_t line, bool ok, std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slots_[line % slots_.size()];
        slot.line = line;
        slot.ready = true;
        slot.ok = ok;
        slot.text.swap(text);
    }
    changed_.notify_all();
}

void SvgLineWorkers::Run(std::size_t first, std::size_t step) {
    TextLines twin;
    SvgWriter writer;
    Text::Result laid;
    std::string text;
    bool opened = false;
    for (std::size_t i = first; i < lines_.Size(); i += step) {
        if (!Wait(i)) return;
        bool ok = false;
        try {
            text.clear();
            ok = (opened || (opened = twin.OpenTwin(lines_, text))) && twin.Layout(i, laid, text);
            if (ok) {
                DrawLineGroup(laid, i, lines_.Line(i), writer);
                writer.TakeBody(text);
            }
        } catch (const std::bad_alloc&) {
            ok = false;
            text = "out of memory";
        }
        Post(i, ok, text);
        // The caller stops at a line that failed.
        if (!ok) return;
    }
}

const std::string* SvgLineWorkers::Next(std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (taken_ >= lines_.Size()) {
        error = "no more lines";
        return nullptr;
    }
    const std::size_t line = taken_++;
    changed_.notify_all();
    Slot& slot = slots_[line % slots_.size()];
    changed_.wait(lock, [&] { return slot.ready && slot.line == line; });
    if (slot.ok) return &slot.text;
    error = slot.text;
    return nullptr;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
