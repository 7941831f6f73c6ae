// Layout: the text as lines of units, each line drawn by the engine in font
// units, then every line placed by the style's justification and transform.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include <shx/text.h>

#include "text/block_placement.h"
#include "text/escapes.h"
#include "text/font_data.h"
#include "text/held_drawing.h"
#include "text/line_run.h"
#include "text/paragraph_layout.h"
#include "text/placement.h"
#include "text/unicode_text.h"
#include "shx_limits.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kMaxOblique = 85.0;
// Beyond this a coordinate stops being a place on a drawing; keeping well
// below the largest double also keeps every product of the placement finite.
constexpr double kMaxCoordinate = 1e12;

Error Invalid(const std::string& message) { return Error{ErrorCode::kInvalidArgument, message, -1}; }

bool Finite(double v) { return std::isfinite(v); }
bool FinitePoint(const Point& p) { return Finite(p.x) && Finite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
                                          std::fabs(p.y) <= kMaxCoordinate; }

bool UsesSecondPoint(HAlign h) { return h == HAlign::kAligned || h == HAlign::kFit; }

bool CheckStyle(const Style& s, Error& error) {
    if (!(Finite(s.height) && s.height > 0.0 && s.height <= kMaxCoordinate)) {
        error = Invalid("the height must be a positive number");
        return false;
    }
    if (!(Finite(s.width_factor) && s.width_factor > 0.0 && s.width_factor <= 1e6)) {
        error = Invalid("the width factor must be a positive number");
        return false;
    }
    if (!(Finite(s.oblique) && std::fabs(s.oblique) <= kMaxOblique)) {
        error = Invalid("the oblique angle must lie between -85 and 85 degrees");
        return false;
    }
    if (!(Finite(s.rotation) && std::fabs(s.rotation) <= 1e9)) {
        error = Invalid("the rotation must be a finite number of degrees");
        return false;
    }
    if (!(Finite(s.line_spacing) && s.line_spacing >= 0.0 && s.line_spacing <= 1e6)) {
        error = Invalid("the line spacing must be a number of at least 0");
        return false;
    }
    const int h = static_cast<int>(s.halign), v = static_cast<int>(s.valign);
    if (h < 0 || h > static_cast<int>(HAlign::kFit) || v < 0 || v > static_cast<int>(VAlign::kTop)) {
        error = Invalid("unknown justification");
        return false;
    }
    if (!FinitePoint(s.position) || (UsesSecondPoint(s.halign) && !FinitePoint(s.second))) {
        error = Invalid("the insertion point must be finite and within 1e12 of the origin");
        return false;
    }
    if (UsesSecondPoint(s.halign) && s.position.x == s.second.x && s.position.y == s.second.y) {
        error = Invalid("aligned and fit text need two different points");
        return false;
    }
    return true;
}

bool CheckOptions(const Options& o, Error& error) {
    if (!(Finite(o.tab_width) && o.tab_width >= 0.0 && o.tab_width <= 1e6)) {
        error = Invalid("the tab width must be a number of at least 0");
        return false;
    }
    return true;
}

// Whether a line's place in the block depends on its length.
bool PlacedByLength(HAlign h) { return h == HAlign::kCenter || h == HAlign::kMiddle || h == HAlign::kRight; }

// The call's limit: the fixed part and the allowance per character, or 0
// (none); a sum beyond 64 bits is no limit either.
std::uint64_t WorkLimitOf(const Options& o, std::size_t characters) {
    if (o.work_limit == 0) return 0;
    const std::uint64_t n = characters;
    if (o.work_per_character != 0 && n > (UINT64_MAX - o.work_limit) / o.work_per_character) return 0;
    return o.work_limit + o.work_per_character * n;
}

}  // namespace

// What a layout works in: the text as code points, its lines, one line's
// units, the engine's geometry and its glyphs. A Layouter keeps it between
// calls, so that its room is kept too.
struct LayoutScratch {
    std::u32string points;
    std::vector<std::u32string_view> lines;
    std::vector<TextUnit> units;
    Recorder geometry;
    RawLine raw;
    ParagraphScratch paragraph;

    /// The bytes the room of its line drawing takes (the paragraphs' own is
    /// used by calls that keep no scratch between them).
    std::size_t Bytes() const {
        return points.capacity() * sizeof(char32_t) + lines.capacity() * sizeof(std::u32string_view) +
               units.capacity() * sizeof(TextUnit) + geometry.segments.capacity() * sizeof(RawSegment) +
               geometry.arcs.capacity() * sizeof(RawArc) + geometry.circles.capacity() * sizeof(RawCircle) +
               geometry.kinds.capacity() + raw.glyphs.capacity() * sizeof(RawGlyph);
    }
};

namespace {

// Working memory a thread keeps between calls of Layout and LayoutLines: a
// call that made it larger gives it back (a page of text takes about 1.5 MiB).
constexpr std::size_t kKeptScratchBytes = std::size_t{4} << 20;

// The calling thread's working memory, lent to one call at a time; a call
// made while it is lent (from a line sink) works in memory of its own.
class ScratchLease {
public:
    ScratchLease() {
        thread_local Kept kept;
        if (!kept.lent) {
            kept.lent = true;
            kept_ = &kept;
        } else {
            own_.reset(new (std::nothrow) LayoutScratch());
        }
    }
    ~ScratchLease() {
        if (kept_ == nullptr) return;
        if (kept_->scratch.Bytes() > kKeptScratchBytes) kept_->scratch = LayoutScratch();
        kept_->lent = false;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    /// False when no memory could be had for it.
    bool ok() const { return kept_ != nullptr || own_ != nullptr; }
    LayoutScratch& get() { return kept_ != nullptr ? kept_->scratch : *own_; }

private:
    struct Kept {
        LayoutScratch scratch;
        bool lent = false;
    };
    Kept* kept_ = nullptr;
    std::unique_ptr<LayoutScratch> own_;
};

// Draws one line in font units into the scratch's recorder, set up by the
// caller, with the font and the core's state held for that line only.
bool DrawHeld(FontData& f, std::u32string_view text, const Options& o, LayoutScratch& w, RunBudget& budget,
              bool bounded, Error& error) {
    ReadUnits(text, o.escapes, w.units);
    w.raw.glyphs.clear();
    w.raw.advance = 0.0;
    return DrawUnitsHeld(f, w.units, w.geometry, budget, bounded, o.geometry_limit, w.raw, error);
}

// Primitives the next line may still add to `out` (which holds `held`).
std::uint64_t RoomLeft(const Options& o, std::size_t held) {
    if (o.geometry_limit == 0) return UINT64_MAX;
    return held >= o.geometry_limit ? 0 : o.geometry_limit - held;
}

// Draws line `i` so that its geometry can be placed: kept within the
// geometry limit for a layout; for a measure folded into boxes while it is
// drawn, or, when its place depends on its length, kept while it is short
// and drawn again to be folded when it is not.
bool DrawForPlacing(FontData& f, std::u32string_view line, const Style& s, const Options& o, const BlockMap& map,
                    std::size_t i, std::size_t count, bool keepGeometry, std::size_t held, LayoutScratch& w,
                    RunBudget& budget, Error& error) {
    if (keepGeometry) {
        w.geometry.Keep(RoomLeft(o, held));
        return DrawHeld(f, line, o, w, budget, true, error);
    }
    if (!PlacedByLength(s.halign)) {
        w.geometry.Fold(LineFrameOf(map, s, f, i, count, 0.0));
        return DrawHeld(f, line, o, w, budget, false, error);
    }
    w.geometry.Keep(kMeasureHeldPrimitives);
    if (!DrawHeld(f, line, o, w, budget, false, error)) return false;
    if (!w.geometry.overflowed()) return true;
    RunBudget again = budget;
    again.counted = false;
    w.geometry.Fold(LineFrameOf(map, s, f, i, count, w.raw.advance));
    return DrawHeld(f, line, o, w, again, false, error);
}

// Empties a result and keeps its room for the next line.
void Clear(Result& r) {
    r.segments.clear();
    r.arcs.clear();
    r.circles.clear();
    r.glyphs.clear();
    r.lines.clear();
    r.missing.clear();
    r.drawing_order.clear();
    r.ink = Box();
    r.advance_box = Box();
    r.advance = 0.0;
}

// Lays out the lines one after another into `out`. With `each`, `out` holds
// one line at a time and is handed to it after each line; without, it
// collects the whole text. Without `keepGeometry` the geometry is only
// counted and boxed.
bool DriveLines(FontData& f, std::u32string_view text, const Style& s, const Options& o, LayoutScratch& w,
                bool keepGeometry, Result& out, const LineSink* each, LayoutSummary& summary, Error& error) {
    SplitLines(text, w.lines);
    const std::vector<std::u32string_view>& lines = w.lines;
    RunBudget budget;
    budget.limit = WorkLimitOf(o, text.size());
    budget.tabStop = o.tab_width * FontUnitsOfHeight(f);
    double widest = 0.0;
    if (UsesSecondPoint(s.halign)) {
        // The widest line sets the scale, so every line is measured first;
        // only its pen matters then.
        for (std::u32string_view line : lines) {
            w.geometry.CountOnly();
            if (!DrawHeld(f, line, o, w, budget, false, error)) return false;
            widest = std::max(widest, std::fabs(w.raw.advance));
        }
    }
    const BlockMap map = MakeBlockMap(s, FontUnitsOfHeight(f), widest);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (each != nullptr) Clear(out);
        const std::size_t held = out.segments.size() + out.arcs.size() + out.circles.size();
        if (!DrawForPlacing(f, lines[i], s, o, map, i, lines.size(), keepGeometry, held, w, budget, error)) {
            return false;
        }
        const LineFrame frame = LineFrameOf(map, s, f, i, lines.size(), w.raw.advance);
        char32_t notFinite = 0;
        if (!AppendPlacedLine(f, map, frame, w.raw, w.geometry, static_cast<std::uint32_t>(i), keepGeometry, out,
                              notFinite)) {
            error = NotFinite(notFinite);
            return false;
        }
        ++summary.line_count;
        if (each == nullptr) continue;
        AddBox(summary.ink, out.ink);
        AddBox(summary.advance_box, out.advance_box);
        summary.advance = std::max(summary.advance, out.advance);
        MergeMissing(summary.missing, out.missing);
        if (!(*each)(out)) {
            summary.stopped = true;
            break;
        }
    }
    return true;
}

// Lays out one line of a text where DriveLines would put it.
bool DrivePlacedLine(FontData& f, std::u32string_view line, const Style& s, const Options& o, const LinePlace& place,
                     LayoutScratch& w, bool keepGeometry, Result& out, Error& error) {
    if (place.count == 0 || place.index >= place.count || !(Finite(place.widest) && place.widest >= 0.0)) {
        error = Invalid("a line's place needs an index below the count of lines and a widest advance of at least 0");
        return false;
    }
    if (line.find_first_of(U"\n\r") != std::u32string_view::npos) {
        error = Invalid("a line laid out on its own holds no line end");
        return false;
    }
    RunBudget budget;
    budget.limit = WorkLimitOf(o, line.size());
    budget.tabStop = o.tab_width * FontUnitsOfHeight(f);
    // The widest line as DriveLines measures it, in font units.
    const double widest = place.widest / (s.height / FontUnitsOfHeight(f) * s.width_factor);
    const BlockMap map = MakeBlockMap(s, FontUnitsOfHeight(f), widest);
    if (!DrawForPlacing(f, line, s, o, map, place.index, place.count, keepGeometry, 0, w, budget, error)) {
        return false;
    }
    const LineFrame frame = LineFrameOf(map, s, f, place.index, place.count, w.raw.advance);
    char32_t notFinite = 0;
    if (!AppendPlacedLine(f, map, frame, w.raw, w.geometry, static_cast<std::uint32_t>(place.index), keepGeometry,
                          out, notFinite)) {
        error = NotFinite(notFinite);
        return false;
    }
    return true;
}

bool CheckCall(const Font& font, const Style& style, const Options& options, Error& error) {
    if (!font.data()) {
        error = Invalid("no font: open one with Font::Open or Font::OpenBundled");
        return false;
    }
    return CheckStyle(style, error) && CheckOptions(options, error);
}

Error OutOfMemory() { return Error{ErrorCode::kOutOfMemory, "out of memory while laying out the text", -1}; }

// Decodes the text into the scratch's code points with `decode`, then runs
// `run` on them; a failed allocation anywhere becomes an error value.
template <class T, class View, class Decode, class Run>
Expected<T> Decoded(View text, Decode decode, LayoutScratch& w, Run run) {
    try {
        Error error;
        if (!decode(text, w.points, error)) return error;
        return run(std::u32string_view(w.points));
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

template <class View, class Decode>
Expected<Result> DecodeAndLayout(const Font& font, View text, Decode decode, const Style& style,
                                 const Options& options) {
    ScratchLease lease;
    if (!lease.ok()) return OutOfMemory();
    LayoutScratch& w = lease.get();
    return Decoded<Result>(text, decode, w, [&](std::u32string_view points) -> Expected<Result> {
        Error error;
        if (!CheckCall(font, style, options, error)) return error;
        Result r;
        LayoutSummary summary;
        if (!DriveLines(*font.data(), points, style, options, w, true, r, nullptr, summary, error)) return error;
        return r;
    });
}

template <class View, class Decode>
Expected<LayoutSummary> DecodeAndStream(const Font& font, View text, Decode decode, const Style& style,
                                        const Options& options, const LineSink& each) {
    ScratchLease lease;
    if (!lease.ok()) return OutOfMemory();
    LayoutScratch& w = lease.get();
    return Decoded<LayoutSummary>(text, decode, w, [&](std::u32string_view points) -> Expected<LayoutSummary> {
        Error error;
        if (!CheckCall(font, style, options, error)) return error;
        if (!each) return Invalid("no line sink given");
        Result line;
        LayoutSummary summary;
        if (!DriveLines(*font.data(), points, style, options, w, true, line, &each, summary, error)) return error;
        return summary;
    });
}

template <class View, class Decode>
Expected<Result> DecodeAndLayoutParagraphs(const Font& font, View text, Decode decode, const Style& style,
                                           const Paragraph& paragraph, const Options& options,
                                           const std::vector<Stack>& stacks = std::vector<Stack>()) {
    if (IsPlain(paragraph) && stacks.empty()) return DecodeAndLayout(font, text, decode, style, options);
    LayoutScratch w;
    return Decoded<Result>(text, decode, w, [&](std::u32string_view points) -> Expected<Result> {
        Error error;
        if (!CheckCall(font, style, options, error) || !CheckParagraph(paragraph, style, error) ||
            !CheckStacks(stacks, error)) {
            return error;
        }
        if (!stacks.empty() && (style.halign == HAlign::kAligned || style.halign == HAlign::kFit)) {
            return Invalid("aligned and fit text take no stacks");
        }
        Result r;
        if (!DriveParagraphs(*font.data(), points, style, paragraph, stacks, options,
                             WorkLimitOf(options, points.size()), w.paragraph, true, r, nullptr, error)) {
            return error;
        }
        return r;
    });
}

bool CopyUtf32(std::u32string_view text, std::u32string& out, Error& error) {
    if (!CheckUtf32(text, error)) return false;
    out.assign(text);
    return true;
}

}  // namespace

Expected<Result> Layout(const Font& font, std::u32string_view utf32, const Style& style, const Options& options) {
    return DecodeAndLayout(font, utf32, CopyUtf32, style, options);
}

Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style, const Options& options) {
    return DecodeAndLayout(font, utf8, DecodeUtf8, style, options);
}

Expected<Result> Layout(const Font& font, std::u16string_view utf16, const Style& style, const Options& options) {
    return DecodeAndLayout(font, utf16, DecodeUtf16, style, options);
}

Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                        const Options& options) {
    return DecodeAndLayoutParagraphs(font, utf8, DecodeUtf8, style, paragraph, options);
}

Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                        const std::vector<Stack>& stacks, const Options& options) {
    return DecodeAndLayoutParagraphs(font, utf8, DecodeUtf8, style, paragraph, options, stacks);
}

Expected<Result> Layout(const Font& font, std::u16string_view utf16, const Style& style, const Paragraph& paragraph,
                        const Options& options) {
    return DecodeAndLayoutParagraphs(font, utf16, DecodeUtf16, style, paragraph, options);
}

Expected<Result> Layout(const Font& font, std::u32string_view utf32, const Style& style, const Paragraph& paragraph,
                        const Options& options) {
    return DecodeAndLayoutParagraphs(font, utf32, CopyUtf32, style, paragraph, options);
}

Expected<double> FitHeight(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                           std::uint32_t max_lines, const Options& options) {
    LayoutScratch w;
    return Decoded<double>(utf8, DecodeUtf8, w, [&](std::u32string_view points) -> Expected<double> {
        Error error;
        if (!CheckCall(font, style, options, error) || !CheckParagraph(paragraph, style, error)) return error;
        double height = 0.0;
        if (!FitParagraphHeight(*font.data(), points, style, paragraph, options, WorkLimitOf(options, points.size()),
                                max_lines, w.paragraph, height, error)) {
            return error;
        }
        return height;
    });
}

Expected<LayoutSummary> LayoutLines(const Font& font, std::string_view utf8, const Style& style,
                                    const Options& options, const LineSink& each) {
    return DecodeAndStream(font, utf8, DecodeUtf8, style, options, each);
}

Expected<LayoutSummary> LayoutLines(const Font& font, std::u16string_view utf16, const Style& style,
                                    const Options& options, const LineSink& each) {
    return DecodeAndStream(font, utf16, DecodeUtf16, style, options, each);
}

Expected<LayoutSummary> LayoutLines(const Font& font, std::u32string_view utf32, const Style& style,
                                    const Options& options, const LineSink& each) {
    return DecodeAndStream(font, utf32, CopyUtf32, style, options, each);
}

Layouter::Layouter() = default;
Layouter::~Layouter() = default;
Layouter::Layouter(Layouter&&) noexcept = default;
Layouter& Layouter::operator=(Layouter&&) noexcept = default;

namespace {

// Decodes the text and checks the call, then runs `drive` on the scratch's
// code points; on any failure `out` is left empty.
template <class Drive>
Error RunInto(std::unique_ptr<LayoutScratch>& scratch, const Font& font, std::string_view utf8, const Style& style,
              const Options& options, Result& out, Drive drive) {
    Clear(out);
    Error error;
    try {
        if (!scratch) scratch = std::make_unique<LayoutScratch>();
        if (DecodeUtf8(utf8, scratch->points, error) && CheckCall(font, style, options, error) &&
            drive(*scratch, error)) {
            return Error();
        }
    } catch (const std::bad_alloc&) {
        error = OutOfMemory();
    }
    Clear(out);
    return error;
}

}  // namespace

Error Layouter::Run(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                    bool keepGeometry, Result& out) {
    return RunInto(scratch_, font, utf8, style, options, out, [&](LayoutScratch& w, Error& error) {
        LayoutSummary summary;
        return DriveLines(*font.data(), w.points, style, options, w, keepGeometry, out, nullptr, summary, error);
    });
}

Error Layouter::RunLine(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                        const LinePlace& place, bool keepGeometry, Result& out) {
    return RunInto(scratch_, font, utf8, style, options, out, [&](LayoutScratch& w, Error& error) {
        return DrivePlacedLine(*font.data(), w.points, style, options, place, w, keepGeometry, out, error);
    });
}

Error Layouter::LayoutLine(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                           const LinePlace& place, Result& out) {
    return RunLine(font, utf8, style, options, place, true, out);
}

Error Layouter::MeasureLine(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                            const LinePlace& place, Result& out) {
    return RunLine(font, utf8, style, options, place, false, out);
}

Error Layouter::Layout(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                       Result& out) {
    return Run(font, utf8, style, options, true, out);
}

Error Layouter::Measure(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                        Result& out) {
    return Run(font, utf8, style, options, false, out);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

namespace Vorn {
namespace SHX {
namespace Text {

Error Layouter::RunParagraphs(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                              const Options& options, bool keepGeometry, Result& out,
                              std::vector<MeasuredLine>* lines) {
    if (IsPlain(paragraph) && lines == nullptr) return Run(font, utf8, style, options, keepGeometry, out);
    Clear(out);
    if (lines) lines->clear();
    Error error;
    try {
        if (!scratch_) scratch_ = std::make_unique<LayoutScratch>();
        LayoutScratch& w = *scratch_;
        if (lines && (style.halign == HAlign::kAligned || style.halign == HAlign::kFit)) {
            error = Invalid("aligned and fit text have no lines to measure apart from their layout");
        } else if (DecodeUtf8(utf8, w.points, error) && CheckCall(font, style, options, error) &&
            CheckParagraph(paragraph, style, error) &&
            DriveParagraphs(*font.data(), w.points, style, IsPlain(paragraph) ? PlainAsParagraph(style) : paragraph,
                            std::vector<Stack>(), options, WorkLimitOf(options, w.points.size()), w.paragraph, keepGeometry, out, lines,
                            error)) {
            return Error();
        }
    } catch (const std::bad_alloc&) {
        error = OutOfMemory();
    }
    Clear(out);
    if (lines) lines->clear();
    return error;
}

Error Layouter::Layout(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                       const Options& options, Result& out) {
    return RunParagraphs(font, utf8, style, paragraph, options, true, out, nullptr);
}

Error Layouter::Measure(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                        const Options& options, Result& out) {
    return RunParagraphs(font, utf8, style, paragraph, options, false, out, nullptr);
}

Error Layouter::MeasureLines(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                             const Options& options, std::vector<MeasuredLine>& out) {
    Result result;
    return RunParagraphs(font, utf8, style, paragraph, options, false, result, &out);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
