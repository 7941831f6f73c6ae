/// \file
/// The text API: open fonts by path or by bundled name, lay out whole texts
/// (one or many lines, UTF-8, UTF-16 or UTF-32) with a style, and get back the
/// geometry as plain values with the boxes, advances and missing characters.
///
/// It is built on the general font object and the Unicode font engine and
/// leaves their behaviour as it is. What those classes share process-wide
/// (the text matrix, the big-font encoding class, the loading stream) is
/// managed here for every call: a layout never depends on an earlier one, two
/// fonts with different big fonts both draw right, and everything in this
/// header may be used from several threads at once. A Font may be shared
/// between threads: it keeps what each character it has drawn comes to (up
/// to 4 MiB a font), and lines made only of such characters are laid out side
/// by side; a line that needs the font's engine waits for the others that do.
/// Layouts of different Font objects run in parallel. A host that also drives the core
/// classes directly must not do so from another thread while a call of this
/// API runs: they share the same process-wide state.
///
/// Nothing here prints, throws or aborts on bad input: failures come back as
/// an Error value with a reason a person can act on.
#ifndef SHX_TEXT_H
#define SHX_TEXT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <shx/export.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// Why a call failed. The values are stable (the C API uses the same numbers).
enum class ErrorCode : int {
    kNone = 0,
    kNotFound = 1,         ///< no file at the path, or no bundled font of that name
    kNotReadable = 2,      ///< the path is not a regular file, or it cannot be read
    kNotShx = 3,           ///< the file is not an SHX font (no known signature)
    kDamaged = 4,          ///< an SHX font whose contents cannot be read (Error::offset tells where)
    kWrongKind = 5,        ///< a font of the wrong kind for its place (a shapes font as the big font, ...)
    kNeedsNormalFont = 6,  ///< a big font given without a normal font
    kInvalidArgument = 7,  ///< a style value out of range, or a placement beyond finite numbers
    kInvalidText = 8,      ///< text that is not valid UTF-8, UTF-16 or UTF-32 (Error::offset tells where)
    kWorkLimit = 9,        ///< the call used up its work limit (see Options::work_limit)
    kOutOfMemory = 10,     ///< memory ran out
    kGeometryLimit = 11,   ///< the call would hold more geometry than its limit (see Options::geometry_limit)
    kNotFinite = 12,       ///< a glyph reaches beyond finite numbers; the message names its character
};

/// A failure: its kind, a one-line message for a person, and where in the
/// file (kDamaged) or the text (kInvalidText) it was found, or -1.
struct Error {
    ErrorCode code = ErrorCode::kNone;  ///< what kind of failure; kNone for none
    std::string message;                ///< one line for a person
    std::int64_t offset = -1;           ///< where in the file or the text, or -1
};

/// A value or the error that prevented it.
template <class T>
class Expected {
public:
    /// A value.
    Expected(T value) : ok_(true), value_(std::move(value)) {}
    /// A failure.
    Expected(Error error) : ok_(false), error_(std::move(error)) {}
    /// Whether it holds a value.
    bool ok() const { return ok_; }
    /// Whether it holds a value.
    explicit operator bool() const { return ok_; }
    /// @{
    /// The value; only when ok().
    T& value() { return value_; }
    const T& value() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    /// @}
    /// The error; code kNone when ok().
    const Error& error() const { return error_; }

private:
    bool ok_;
    T value_{};
    Error error_;
};

/// What kind of file serves as the normal font.
enum class FontKind : int { kShapes = 0, kUnifont = 1 };

struct FontData;

/// A loaded font, or a pair of a normal font and a big font. Copies share the
/// loaded data; a Font is cheap to copy and safe to share between threads.
class SHX_API Font {
public:
    /// An empty font: it has no glyphs, and layouts with it fail with kInvalidArgument.
    Font() = default;
    /// A font file (a shapes font or a Unicode font). Paths are the
    /// platform's: on POSIX a file name is bytes and opens as given, UTF-8 or
    /// not; on Windows a path is UTF-8.
    static Expected<Font> Open(const std::string& path);
    /// A normal font with a big font for double-byte text; an empty big path
    /// opens the normal font alone. The big font's encoding class comes from
    /// its file name ("nippa1.shx", ...), whatever its folders are called.
    static Expected<Font> Open(const std::string& normalPath, const std::string& bigPath);
    /// A font file as LayoutGlyph draws it, for a chart of its glyphs: as
    /// Open, but a Unicode font that is a collection of shapes (encoding 2),
    /// which holds no text font and which Open refuses, opens too.
    static Expected<Font> OpenForGlyphs(const std::string& path);
    /// A font by name: a file name ("linea" or "linea.shx", any case) in the
    /// folders given to AddFontDirectory, then among the bundled fonts.
    static Expected<Font> OpenBundled(const std::string& name);
    /// A normal font and a big font, both by name as OpenBundled finds them
    /// ("linea", "nippa1"); an empty big name opens the normal font alone.
    static Expected<Font> OpenBundled(const std::string& name, const std::string& bigName);

    /// What kind of file the normal font is.
    FontKind kind() const;
    /// Whether a big font was opened with it.
    bool has_big_font() const;
    /// Font units above the baseline, from the font's information.
    int ascent() const;
    /// Font units below the baseline, from the font's information.
    int descent() const;
    /// Whether the font draws the character with a glyph of its own rather
    /// than the question mark (or nothing).
    bool HasGlyph(char32_t character) const;
    /// The path the normal font was opened from.
    const std::string& path() const;
    /// The path the big font was opened from (empty when none).
    const std::string& big_path() const;

    /// The shared loaded data; for the layout only.
    const std::shared_ptr<FontData>& data() const { return data_; }

private:
    explicit Font(std::shared_ptr<FontData> data) : data_(std::move(data)) {}
    std::shared_ptr<FontData> data_;
    friend Expected<Font> OpenFontData(const std::string&, const std::string&, bool);
};

/// Names of the bundled fonts ("linea", ...), sorted.
SHX_API std::vector<std::string> BundledFonts();
/// The folder the bundled fonts are read from ("" when none was found).
SHX_API std::string BundledFontsDirectory();
/// Adds a folder that OpenBundled searches before the bundled fonts (the
/// folders added first are searched first).
SHX_API void AddFontDirectory(const std::string& directory);

/// The character that stands for a big-font code in encoding class 1 to 5
/// (1 Japanese, 2 traditional Chinese, 3 Korean, 4 Korean Johab, 5
/// simplified Chinese): the character the library's dispatch turns into that
/// code, so that drawing it with a big font of the class reaches the code's
/// glyph. Codes below 0x80 stand for themselves. Where several characters
/// give the same code, the lowest is returned. 0 when no character gives the
/// code (not a character of the class's code page, a class outside 1 to 5, a
/// code beyond 0xFFFF). Answered from a table built on first use per class.
SHX_API char32_t BigFontCharacter(int encoding_class, std::uint32_t code);

/// Horizontal justification, as drafting hosts know it.
enum class HAlign : int {
    kLeft = 0,     ///< lines start at the insertion point
    kCenter = 1,   ///< lines are centred on it
    kRight = 2,    ///< lines end at it
    kAligned = 3,  ///< the widest line fills position to second, height scaled to match
    kMiddle = 4,   ///< centred on it both ways (the vertical alignment is taken as kMiddle)
    kFit = 5,      ///< the widest line fills position to second, width factor scaled, height kept
};
/// Vertical justification of the whole block of lines.
enum class VAlign : int {
    kBaseline = 0,  ///< the first line's baseline passes through the insertion point
    kBottom = 1,    ///< the last line's descender line does
    kMiddle = 2,    ///< halfway between the first line's cap line and the last line's descender line
    kTop = 3,       ///< the first line's cap line does
};

/// A point in drawing units.
struct Point {
    double x = 0.0;  ///< x
    double y = 0.0;  ///< y
};

/// How text sits. Angles are degrees, counter-clockwise; lengths are drawing units.
struct Style {
    /// Height of the font's ascent (its capitals), in drawing units.
    double height = 1.0;
    /// Widths as a multiple of the font's (1: as designed).
    double width_factor = 1.0;
    /// Slant; positive leans the tops towards the text's +x. Within -85 to 85. Each line leans
    /// about its own baseline: the lines of a slanted text start one under the other.
    double oblique = 0.0;
    /// Direction of the baseline (not used by kAligned and kFit: their two points set it).
    double rotation = 0.0;
    /// Mirror the whole text about the insertion point along the baseline.
    bool backward = false;
    /// Mirror the whole text about the insertion point across the baseline.
    /// The block of lines is mirrored with its glyphs: the lines follow each
    /// other upwards from the first, as in a mirror held along its baseline,
    /// and the vertical justification is mirrored alike.
    bool upside_down = false;
    /// Baseline to baseline, as a multiple of the height.
    double line_spacing = 1.6;
    HAlign halign = HAlign::kLeft;      ///< horizontal justification
    VAlign valign = VAlign::kBaseline;  ///< vertical justification
    /// The insertion point (for kAligned and kFit the start of the baseline).
    Point position;
    /// The end of the baseline for kAligned and kFit.
    Point second;
};

/// Work a call may do by default, in the engines' units (one command of a
/// shape program, one name byte skipped, one index slot probed; at least one
/// unit a character). Ordinary text costs 20 to 100 units a character
/// (double-byte text the most); a hostile font can make each character cost
/// 200,000 units. Texts of more than about 200,000 characters need more: see
/// Options::work_per_character.
///
/// What the limits cost at worst, measured on one x86-64 core with the
/// slowest hostile fonts we know (each unit of work a bulge arc): a Layout
/// stops at the geometry limit first, after about 0.4 s of CPU and 260 MB;
/// a Measure, which holds no geometry, runs to the work limit: about 3 s of
/// CPU with the default, 4.7 s for 10,000 such characters with the
/// suggested allowance per character. Placing the drawn geometry, which
/// runs after the drawing, is not counted as work; the geometry limit
/// bounds it.
constexpr std::uint64_t kDefaultWorkLimit = 20000000;
/// An allowance per character that keeps any length of ordinary text within
/// the limit, while 10,000 hostile characters still stop (see above).
constexpr std::uint64_t kSuggestedWorkPerCharacter = 1000;

/// Segments, arcs and circles a call may hold by default: a few hundred MB
/// at most (260 MB at the peak of a hostile text just within it), far
/// beyond ordinary text (a character of a drafting font draws a few dozen
/// primitives), while a hostile font that draws 200,000 arcs a character
/// is stopped after ten characters.
constexpr std::uint64_t kDefaultGeometryLimit = 2000000;

/// How a call reads the text, how much work it may do and how much geometry it may hold.
struct Options {
    /// Read %%d, %%p, %%c, %%%, %%nnn, %%o (overscore) and %%u (underscore).
    bool escapes = true;
    /// The call may do work_limit + work_per_character x (characters of the
    /// text) units of work; past that it ends with ErrorCode::kWorkLimit.
    /// A work_limit of 0 means no limit at all.
    std::uint64_t work_limit = kDefaultWorkLimit;
    /// Work allowed per character on top of work_limit (kSuggestedWorkPerCharacter serves long texts).
    std::uint64_t work_per_character = 0;
    /// Distance between tab stops, as a multiple of the height.
    double tab_width = 4.0;
    /// The most segments, arcs and circles together that the call may hold
    /// at once: a Layout's whole result, one line of LayoutLines. Past it the
    /// call ends with ErrorCode::kGeometryLimit. Layouter::Measure holds no
    /// geometry and is not bound by it. 0 means no limit at all.
    std::uint64_t geometry_limit = kDefaultGeometryLimit;
};

/// How the lines of a paragraph sit across its width.
enum class ParagraphAlign : int {
    kLeft = 0,
    kCenter = 1,
    kRight = 2,
    kJustify = 3,     ///< every line but a paragraph's last fills the width; the last sits left
    kJustifyAll = 4,  ///< every line fills the width, a paragraph's last too
};

/// How the two parts of a Stack sit.
enum class StackKind : int {
    kBar = 0,        ///< one over the other with a horizontal bar between (a fraction)
    kDiagonal = 1,   ///< side by side, the first raised, with a slanted bar between (a fraction)
    kTolerance = 2,  ///< one over the other without a bar (a tolerance: upper over lower deviation)
};

/// The size of a Stack's parts against the text's: 0.7 of its height and width.
constexpr double kStackScale = 0.7;

/// Two short texts laid out as one unit on the line: a fraction or a
/// tolerance. Each part is drawn at kStackScale of the text's size; parts of
/// kBar and kTolerance are centred on each other, the first above the
/// middle of the capitals and the second below it. The parts' escapes are
/// read as the text's are. A stack never breaks inside, nor from the number
/// before it.
struct Stack {
    std::string upper;                 ///< the part above (the numerator, the upper deviation)
    std::string lower;                 ///< the part below (the denominator, the lower deviation)
    StackKind kind = StackKind::kBar;  ///< how the parts sit
};

/// Where the stacks given to Layout go in the text: each U+FFFC (the object
/// replacement character) takes the next stack, in order; one beyond the
/// stacks is drawn as a character.
constexpr char32_t kStackPlace = 0xFFFC;

/// Paragraphs: every line of the text (ended by "\n", "\r\n" or "\r") is a
/// paragraph, wrapped at `width` where the Unicode line-breaking rules allow
/// (after spaces and hyphens, between CJK ideographs and kana, never before
/// closing or after opening punctuation). A word wider than the width breaks
/// between its characters. Lengths are drawing units along the baseline.
///
/// The paragraphs form a frame `width` wide (or, with width 0, as wide as the
/// widest line) whose first baseline starts at the insertion point for
/// HAlign::kLeft; kCenter and kMiddle centre the frame on the insertion point,
/// kRight ends it there (kAligned and kFit take no paragraphs). VAlign places
/// the whole block as it places lines. A default Paragraph lays out exactly
/// as the calls without one do.
struct Paragraph {
    /// Where lines wrap; 0: only where the text breaks them.
    double width = 0.0;
    /// How each line sits across the width.
    ParagraphAlign align = ParagraphAlign::kLeft;
    /// Extra indent of each paragraph's first line; negative down to
    /// -left_indent for a hanging indent.
    double first_indent = 0.0;
    /// Indent of every line from the frame's left edge.
    double left_indent = 0.0;
    /// Added to the baseline distance between a paragraph and the one
    /// before it (not above the first).
    double space_before = 0.0;
    /// Added to the baseline distance between a paragraph and the one after
    /// it (not below the last).
    double space_after = 0.0;
    /// Baseline to baseline in drawing units; 0 takes Style::line_spacing
    /// times the height.
    double exact_line_distance = 0.0;
};

/// An axis-aligned box in drawing coordinates; empty when min_x > max_x.
struct Box {
    double min_x = 1.0;   ///< left
    double min_y = 1.0;   ///< bottom
    double max_x = -1.0;  ///< right
    double max_y = -1.0;  ///< top
    /// Whether the box holds no point.
    bool empty() const { return min_x > max_x; }
};

/// A straight segment.
struct Segment {
    Point from;  ///< start
    Point to;    ///< end
};

/// A circular arc of the font, as placed. Its points are
///   centre + axis_x * cos(t) + axis_y * sin(t),  t from start to end (start < end).
/// While the style keeps circles round (width factor 1, no slant, kFit not
/// used) axis_x is (radius, 0) and axis_y is (0, radius), so start and end
/// are plain angles in radians counter-clockwise from +x; otherwise the arc
/// is an ellipse's and radius is 0.
struct Arc {
    Point centre;         ///< centre
    double radius = 0.0;  ///< radius, or 0 for an ellipse's arc
    double start = 0.0;   ///< first angle t, in radians
    double end = 0.0;     ///< last angle t, in radians
    Point axis_x;         ///< the vector t = 0 points along
    Point axis_y;         ///< the vector t = pi/2 points along
};

/// A full circle of the font, as placed; an ellipse when radius is 0 (see Arc).
struct Circle {
    Point centre;         ///< centre
    double radius = 0.0;  ///< radius, or 0 for an ellipse
    Point axis_x;         ///< the vector t = 0 points along
    Point axis_y;         ///< the vector t = pi/2 points along
};

/// One character of the text as drawn: its geometry is the given ranges of
/// Result::segments, arcs and circles. Overscore and underscore lines come as
/// characters of their own, U+0305 and U+0332, after the line's characters.
struct Glyph {
    std::uint32_t code = 0;  ///< the character (after escapes)
    std::uint32_t line = 0;  ///< index into Result::lines
    std::uint32_t first_segment = 0;  ///< index of its first segment in Result::segments
    std::uint32_t segment_count = 0;  ///< number of its segments
    std::uint32_t first_arc = 0;      ///< index of its first arc in Result::arcs
    std::uint32_t arc_count = 0;      ///< number of its arcs
    std::uint32_t first_circle = 0;   ///< index of its first circle in Result::circles
    std::uint32_t circle_count = 0;   ///< number of its circles
    std::uint32_t missing = 0;  ///< 1 when the font has no glyph for it (what was drawn is the font's fallback)
    Point origin;               ///< the pen where the character starts
    double advance = 0.0;       ///< how far it moves the pen along the baseline
    Box ink;                    ///< the box of its geometry
};

/// One line of the text.
struct Line {
    Point origin;          ///< where its baseline starts (the pen before its first character)
    double advance = 0.0;  ///< the pen's travel along the baseline
    Box ink;               ///< the box of its geometry
    Box advance_box;       ///< the box of the rectangle from descender to cap line over the advance
    std::uint32_t first_glyph = 0;  ///< index of its first glyph in Result::glyphs
    std::uint32_t glyph_count = 0;  ///< number of its glyphs
};

/// The laid-out text.
struct Result {
    std::vector<Segment> segments;  ///< the straight segments of every glyph, glyph by glyph
    std::vector<Arc> arcs;          ///< the arcs of every glyph, glyph by glyph
    std::vector<Circle> circles;    ///< the full circles of every glyph, glyph by glyph
    std::vector<Glyph> glyphs;      ///< one per character drawn, in order
    std::vector<Line> lines;        ///< one per line of the text
    Box ink;                      ///< every line's ink box together
    Box advance_box;              ///< every line's advance box together
    double advance = 0.0;         ///< the longest line's advance
    std::vector<char32_t> missing;  ///< characters without a glyph, each once, in order of appearance
    /// The kinds of the pieces in the order the font drew them (0 a segment,
    /// 1 an arc, 2 a circle), glyph after glyph. Taking each kind's pieces in
    /// turn from its array interleaves the three arrays as they were drawn
    /// (shx/stroke_paths.h builds pen paths from it). Empty after Measure.
    std::vector<std::uint8_t> drawing_order;
};

/// @{
/// Lays out text: lines end at "\n", "\r\n" or "\r"; a leading byte-order mark is skipped.
/// A glyph whose pen, advance or geometry leaves the finite numbers (a font
/// may divide its lengths by 0) ends the call with ErrorCode::kNotFinite,
/// its character named in the message: a result never holds an infinity
/// or a NaN.
SHX_API Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style,
                                const Options& options = Options());
SHX_API Expected<Result> Layout(const Font& font, std::u16string_view utf16, const Style& style,
                                const Options& options = Options());
SHX_API Expected<Result> Layout(const Font& font, std::u32string_view utf32, const Style& style,
                                const Options& options = Options());
/// @}

/// Which font of a pair a glyph code refers to.
enum class GlyphSource : int {
    kNormal = 0,  ///< the normal font (a shapes font or a Unicode font)
    kBig = 1,     ///< the big font of the pair
};

/// The character whose drawing reaches the glyph stored under `code` in the
/// font (or its big font): for a Unicode font the code itself; for a shapes
/// font the code, except that codes 256, 257 and 258 are reached by the
/// degree, plus-minus and diameter signs (U+00B0, U+00B1, U+2205), which
/// therefore leave codes 0xB0, 0xB1, 0x2205 and 0x2300 unreached; for a big
/// font what BigFontCharacter gives for its encoding class. 0 when no
/// character reaches the code (also for 0, the font information, and for
/// the line ends 10 and 13, which end a line instead of drawing).
SHX_API char32_t CodeCharacter(const Font& font, std::uint32_t code, GlyphSource source = GlyphSource::kNormal);

/// Lays out the glyph stored under `code` (a chart's cell): the text of
/// CodeCharacter alone, placed by the style, without escapes or tab stops,
/// so that the glyph of a code such as 9 or '%' draws as stored. Glyph::missing
/// tells that the font's fallback was drawn instead. Fails with
/// kInvalidArgument when no character reaches the code.
SHX_API Expected<Result> LayoutGlyph(const Font& font, std::uint32_t code, const Style& style,
                                     const Options& options = Options(),
                                     GlyphSource source = GlyphSource::kNormal);

/// One line of a laid-out paragraph text, as Layouter::MeasureLines gives it.
struct MeasuredLine {
    std::uint32_t paragraph = 0;   ///< the line of the text it belongs to
    /// Its first character: an index into the code points of the text
    /// (after a byte-order mark, escapes not yet read).
    std::uint32_t first_char = 0;
    /// How many code points it holds, with the spaces it ends with (which
    /// hang beyond its advance).
    std::uint32_t char_count = 0;
    bool paragraph_end = false;    ///< the paragraph's last line
    bool forced = false;           ///< it ends inside a word that was wider than the line
    double advance = 0.0;          ///< its width as laid out (the width itself when justified)
    Box advance_box;               ///< descender to cap line over the advance, placed
};

struct LayoutScratch;

/// Where a line laid out on its own sits in a text of several lines, so that
/// a host may lay out the lines of a long text one at a time, or on several
/// threads, and get each exactly where Layout puts it in the whole text.
struct LinePlace {
    std::size_t index = 0;  ///< the line's index in the text
    std::size_t count = 1;  ///< the text's number of lines
    /// For kAligned and kFit, whose widest line sets the scale: the advance
    /// (Line::advance) of the text's widest line laid out on its own with the
    /// style's height and width factor and kLeft. Not read otherwise.
    double widest = 0.0;
};

/// Lays out text after text as Layout does, keeping its working memory and
/// the caller's Result from one call to the next: for a host that lays out
/// many short texts (the lines of a long document, labels), where a fresh
/// Result and fresh working memory for each would cost more than the
/// layout itself. After the first calls a call allocates only where its text
/// needs more room than the ones before. One Layouter serves one thread at a
/// time; the fonts it is given may be shared as usual.
class SHX_API Layouter {
public:
    Layouter();
    ~Layouter();
    /// Takes the other's working memory over.
    Layouter(Layouter&&) noexcept;
    /// Takes the other's working memory over.
    Layouter& operator=(Layouter&&) noexcept;
    Layouter(const Layouter&) = delete;
    Layouter& operator=(const Layouter&) = delete;

    /// Lays out utf8 into `out`, which is emptied first and keeps its room:
    /// the same Result as Layout(font, utf8, style, options). Returns the
    /// error, code kNone when the layout succeeded; on failure `out` is empty.
    Error Layout(const Font& font, std::string_view utf8, const Style& style, const Options& options, Result& out);
    /// The same without keeping the geometry: `out` gets the lines, glyphs,
    /// boxes, advances and missing characters exactly as Layout gives them,
    /// with each glyph's segment_count, arc_count and circle_count, but its
    /// segments, arcs and circles stay empty (and the glyphs' first_ fields
    /// 0). For measuring, and for learning what a drawing needs before
    /// drawing it. Each glyph's geometry is folded into its box as it is
    /// drawn, so the memory it takes does not grow with the geometry, and
    /// Options::geometry_limit does not apply. The work it counts against
    /// the limit is the same (a centred or right-aligned line of more than
    /// 65,536 primitives is drawn a second time, not counted again).
    Error Measure(const Font& font, std::string_view utf8, const Style& style, const Options& options, Result& out);
    /// Lays out one line of a text (utf8 holds no line end) where Layout
    /// places line place.index of place.count lines in the whole text with
    /// this style: the same geometry, boxes and advances, and Glyph::line is
    /// place.index. Fails with kInvalidArgument for a line end in utf8 or an
    /// index beyond the count.
    Error LayoutLine(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                     const LinePlace& place, Result& out);
    /// LayoutLine without keeping the geometry, as Measure is to Layout.
    Error MeasureLine(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                      const LinePlace& place, Result& out);

    /// Lays out paragraphs (see Paragraph) into `out`: Result::lines holds
    /// every line after wrapping, Glyph::line indexes them. With a default
    /// Paragraph the same Result as without one.
    Error Layout(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                 const Options& options, Result& out);
    /// The same without keeping the geometry, as Measure.
    Error Measure(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                  const Options& options, Result& out);
    /// Where the paragraphs break and how wide each line is, without
    /// geometry: one MeasuredLine for each line of Layout's Result.
    Error MeasureLines(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                       const Options& options, std::vector<MeasuredLine>& out);

private:
    Error Run(const Font& font, std::string_view utf8, const Style& style, const Options& options, bool keepGeometry,
              Result& out);
    Error RunLine(const Font& font, std::string_view utf8, const Style& style, const Options& options,
                  const LinePlace& place, bool keepGeometry, Result& out);
    Error RunParagraphs(const Font& font, std::string_view utf8, const Style& style, const Paragraph& paragraph,
                        const Options& options, bool keepGeometry, Result& out, std::vector<MeasuredLine>* lines);
    std::unique_ptr<LayoutScratch> scratch_;
};

/// @{
/// Lays out paragraphs (see Paragraph): lines wrap at the width and sit
/// by its alignment and indents. With a default Paragraph the same as Layout
/// without one.
SHX_API Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style,
                                const Paragraph& paragraph, const Options& options = Options());
SHX_API Expected<Result> Layout(const Font& font, std::u16string_view utf16, const Style& style,
                                const Paragraph& paragraph, const Options& options = Options());
SHX_API Expected<Result> Layout(const Font& font, std::u32string_view utf32, const Style& style,
                                const Paragraph& paragraph, const Options& options = Options());
/// @}

/// Lays out paragraphs with stacks: the text's U+FFFC characters stand for
/// `stacks`, in order. A stack's parts come as glyphs of the line after the
/// glyphs before it, and a bar as a glyph of its own (U+2015 horizontal,
/// U+2044 slanted). Without stacks the same as Layout with the paragraph.
SHX_API Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style,
                                const Paragraph& paragraph, const std::vector<Stack>& stacks,
                                const Options& options = Options());

/// The largest height (cap height, drawing units) at which the text,
/// wrapped at paragraph.width, takes at most `max_lines` lines with no word
/// broken inside, found to a relative 1e-9. The style's other values count
/// (width factor, spacing does not); its height is ignored. Fails with
/// kInvalidArgument when the width is 0 or max_lines 0, and when no height
/// fits (a line of the text cannot fit even with the indents: they do not
/// shrink with the height).
SHX_API Expected<double> FitHeight(const Font& font, std::string_view utf8, const Style& style,
                                   const Paragraph& paragraph, std::uint32_t max_lines,
                                   const Options& options = Options());

/// What a streamed layout leaves once its lines were handed over.
struct LayoutSummary {
    std::size_t line_count = 0;     ///< lines handed over
    Box ink;                        ///< every line's ink box together
    Box advance_box;                ///< every line's advance box together
    double advance = 0.0;           ///< the longest line's advance
    std::vector<char32_t> missing;  ///< characters without a glyph, each once, in order of appearance
    bool stopped = false;           ///< the sink asked to stop before the last line
};

/// Receives each placed line as a Result of that line alone: one Line, its
/// glyphs (Glyph::line is the line's index in the text) and their geometry.
/// The Result is reused for the next line. Return false to stop.
using LineSink = std::function<bool(const Result& line)>;

/// @{
/// Lays out text as Layout does, but hands over each line as soon as it is
/// placed, so that the geometry held stays bounded by one line whatever the
/// text's length (the text itself is held as code points, 4 bytes each). The geometry is the same as Layout's. With kAligned or kFit every
/// line is drawn twice (the widest line sets the scale), and both passes
/// count against the work limit. The sink runs with nothing held: it may lay
/// out text itself, also with the same font.
SHX_API Expected<LayoutSummary> LayoutLines(const Font& font, std::string_view utf8, const Style& style,
                                            const Options& options, const LineSink& each);
SHX_API Expected<LayoutSummary> LayoutLines(const Font& font, std::u16string_view utf16, const Style& style,
                                            const Options& options, const LineSink& each);
SHX_API Expected<LayoutSummary> LayoutLines(const Font& font, std::u32string_view utf32, const Style& style,
                                            const Options& options, const LineSink& each);
/// @}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
