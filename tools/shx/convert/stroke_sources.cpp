/*
 * Turns a path into a source that can be asked which characters it has and for each one's strokes
 * in ems. OpenStrokeSource looks at the path's prefix, then whether it is a folder, then its
 * extension, and picks a folder reader, a font reader or a Hangul source built on a font. Folders
 * are listed once, at opening, and a stroke file is read only when its glyph is asked for. Font
 * sources are compiled to a temporary font file first, so that they and ready fonts go through the
 * same layout code. Failures come back as null or false with a reason in error.
 */
#include "convert/stroke_sources.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <shx/font_model.h>
#include <shx/font_source.h>
#include <shx/text.h>

#include "convert/hangul_source.h"
#include "input/input_file.h"
#include "output/temp_file.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

namespace fs = std::filesystem;

// One character's stroke file is a few kilobytes; anything past this is no
// stroke file.
constexpr std::uint64_t kMaxStrokeFileSize = 1u * 1024u * 1024u;
constexpr double kPi = 3.14159265358979323846;
// How far from its origin a font's glyph may reach, in ems.
constexpr double kMaxGlyphReach = 8.0;

// The code point of a file stem: five hex digits for KanjiVG ("065e5"), the
// character itself in UTF-8 for hanzi-writer-data ("日"); 0 for anything
// else (KanjiVG's variants carry a "-Name" suffix and are left out).
char32_t KanjiVgCode(const std::string& stem) {
    // The check comes before the conversion because std::stoul throws on text it cannot convert.
    // Five digits also keep the value at 0xFFFFF or below, and "00000" gives 0, which the caller
    // skips like any other unusable name.
    if (stem.size() != 5 || stem.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return 0;
    return static_cast<char32_t>(std::stoul(stem, nullptr, 16));
}

// The first byte gives the length and the top bits, and each further byte adds six bits. For "日"
// (E6 97 A5) that is 0x6, then 0x197, then 0x65E5.
char32_t Utf8Character(const std::string& s) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n;
    char32_t c;
    if (s.empty()) return 0;
    if (b[0] < 0x80) {
        n = 1;
        c = b[0];
    } else if ((b[0] & 0xE0) == 0xC0) {
        n = 2;
        c = b[0] & 0x1F;
    } else if ((b[0] & 0xF0) == 0xE0) {
        n = 3;
        c = b[0] & 0x0F;
    } else if ((b[0] & 0xF8) == 0xF0) {
        n = 4;
        c = b[0] & 0x07;
    } else {
        return 0;
    }
    // The whole stem must be one character, so "ab" gives 0. The test also keeps the loop below
    // from reading past the end of a stem that is cut short.
    if (s.size() != n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b[i] & 0xC0) != 0x80) return 0;
        c = c << 6 | (b[i] & 0x3F);
    }
    return c;
}

// hanzi-writer-data's files are named by their character, so the path is
// opened as UTF-8 on every platform (through the wide API on Windows), and
// read only when it is a regular file of a stroke file's size.
bool ReadStrokeFile(const std::string& path, std::string& text, std::string& error) {
    const fs::path p = fs::u8path(path);
    std::error_code ec;
    const bool regular = fs::is_regular_file(p, ec);
    const std::uintmax_t size = regular ? fs::file_size(p, ec) : 0;
    if (!regular || ec || size > kMaxStrokeFileSize) {
        error = path + (regular && !ec ? " is larger than a stroke file" : " is not a readable file");
        return false;
    }
    std::ifstream in(p, std::ios::binary);
    text.assign(static_cast<std::size_t>(size), '\0');
    // A read that delivers fewer bytes than the size taken above fails here, for instance when the
    // file shrank in between. An empty file passes with empty text, which both stroke readers then
    // refuse.
    if (!in.read(&text[0], static_cast<std::streamsize>(size))) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

enum class DataKind { KanjiVg, Hanzi };

// Keeps only the paths found when the folder was opened, so Has can be true for a file that Glyph
// then fails to read. The map's order makes Characters ascending. Both readers leave the advance
// at its default of one em, which is why the source is not proportional.
class StrokeFolder : public StrokeSource {
public:
    StrokeFolder(DataKind kind, std::map<char32_t, std::string> files) : kind_(kind), files_(std::move(files)) {}
    const char* Kind() const override { return kind_ == DataKind::KanjiVg ? "KanjiVG" : "hanzi-writer-data"; }
    bool Has(char32_t c) const override { return files_.count(c) != 0; }
    std::vector<char32_t> Characters() const override {
        std::vector<char32_t> out;
        for (const auto& f : files_) out.push_back(f.first);
        return out;
    }
    bool Proportional() const override { return false; }
    bool Glyph(char32_t c, double tolerance, StrokeGlyph& out, std::string& error) const override {
        const auto f = files_.find(c);
        if (f == files_.end()) {
            error = "no file";
            return false;
        }
        std::string text;
        if (!ReadStrokeFile(f->second, text, error)) return false;
        // Only KanjiVG's curves need the tolerance; the medians are polylines already and are
        // taken point by point.
        const bool ok = kind_ == DataKind::KanjiVg ? ReadKanjiVgStrokes(text, tolerance, out, error)
                                                   : ReadHanziStrokes(text, out, error);
        if (!ok) error = f->second + ": " + error;
        return ok;
    }

private:
    DataKind kind_;
    std::map<char32_t, std::string> files_;
};

// Chains the segments of a drawn glyph into strokes where one ends at the
// next one's start, and turns arcs and circles into polylines.
class FontFill : public StrokeSource {
public:
    // temp: a file of ours the font was opened from, removed with the source.
    explicit FontFill(Text::Font font, std::string temp = std::string())
        : font_(std::move(font)), temp_(std::move(temp)) {}
    // temp_ is empty for a font opened from the caller's own path, so that file is never removed.
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~FontFill() override {
        std::error_code ec;
        if (!temp_.empty()) fs::remove(fs::u8path(temp_), ec);
    }
    // A copy would hold the same temporary path, and whichever object died first would remove the
    // file under the other.
    FontFill(const FontFill&) = delete;
    FontFill& operator=(const FontFill&) = delete;
    const char* Kind() const override { return "font"; }
    bool Has(char32_t c) const override { return font_.HasGlyph(c); }
    std::vector<char32_t> Characters() const override {
        std::vector<char32_t> out;
        // The listing leaves out the space, the surrogates and everything above 0xFFFF. Has and
        // Glyph have no such limit and pass any character on to the font.
        for (char32_t c = 0x21; c <= 0xFFFF; ++c) {
            if ((c < 0xD800 || c > 0xDFFF) && font_.HasGlyph(c)) out.push_back(c);
        }
        return out;
    }
    bool Proportional() const override { return true; }
    bool Glyph(char32_t c, double tolerance, StrokeGlyph& out, std::string& error) const override {
        out = StrokeGlyph();
        Text::Style style;
        // With this height the layout's coordinates are used as ems directly: capitals 0.7 high
        // match 21 units in an em of 30.
        style.height = kCapHeight;
        const std::u32string text(1, c);
        Text::Expected<Text::Result> r = Text::Layout(font_, text, style);
        if (!r) {
            error = r.error().message;
            return false;
        }
        const double near = 1e-9;
        for (const Text::Segment& s : r->segments) {
            // Only the end of the latest stroke is compared, so the segments keep their order.
            // (0,0)-(1,0) followed by (1,0)-(1,1) becomes one stroke of three points, while a
            // segment starting elsewhere opens a new stroke.
            const bool joins = !out.strokes.empty() && std::hypot(s.from.x - out.strokes.back().back().x,
                                                                  s.from.y - out.strokes.back().back().y) < near;
            if (!joins) out.strokes.push_back({{s.from.x, s.from.y}});
            out.strokes.back().push_back({s.to.x, s.to.y});
        }
        auto curve = [&](const Text::Point& centre, const Text::Point& ax, const Text::Point& ay, double from,
                         double to) {
            // The longer axis sets the step. A chord over the angle step strays radius * (1 -
            // cos(step / 2)) from a circle, and solving that for the tolerance gives the formula
            // below. With radius 0.5 and tolerance 0.004 the step is about 0.253, so a full circle
            // takes 25 pieces. A radius no larger than the tolerance is drawn as one piece, which
            // also keeps the argument of acos from dropping below 0.
            const double radius = std::max(std::hypot(ax.x, ax.y), std::hypot(ay.x, ay.y));
            // Pieces whose chord strays at most tolerance from the circle.
            const double step = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : to - from;
            const int pieces = std::max(1, std::min(720, static_cast<int>(std::ceil((to - from) / step))));
            Stroke stroke;
            for (int i = 0; i <= pieces; ++i) {
                const double t = from + (to - from) * i / pieces;
                stroke.push_back({centre.x + ax.x * std::cos(t) + ay.x * std::sin(t),
                                  centre.y + ax.y * std::cos(t) + ay.y * std::sin(t)});
            }
            out.strokes.push_back(std::move(stroke));
            out.flatness = std::max(out.flatness, radius * (1 - std::cos(step / 2)));
        };
        // A glyph reaching far beyond any cell is no glyph to take (and its
        // arcs would flatten into more points than any program holds).
        const Text::Box& ink = r->ink;
        // This has to stay ahead of the curve calls below, since it is what bounds the size of the
        // arcs they flatten.
        if (!r->glyphs.empty() && (std::fabs(ink.min_x) > kMaxGlyphReach || std::fabs(ink.max_x) > kMaxGlyphReach ||
                                   std::fabs(ink.min_y) > kMaxGlyphReach || std::fabs(ink.max_y) > kMaxGlyphReach ||
                                   std::fabs(r->advance) > kMaxGlyphReach)) {
            error = "a glyph far larger than the cell";
            return false;
        }
        // Arcs and circles follow all the segments, each as a stroke of its own, even where one
        // touches a segment's end.
        for (const Text::Arc& a : r->arcs) curve(a.centre, a.axis_x, a.axis_y, a.start, a.end);
        for (const Text::Circle& k : r->circles) curve(k.centre, k.axis_x, k.axis_y, 0, 2 * kPi);
        out.advance = r->advance;
        return true;
    }

private:
    Text::Font font_;
    std::string temp_;
};

// A source file is compiled and opened from a temporary file, which lives
// as long as the source.
std::unique_ptr<StrokeSource> OpenSourceFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadInputFile(path, "the font source", kMaxFontFileSize, false, text, error)) return nullptr;
    const FontModel::CompileResult c = FontModel::Compile(text);
    if (!c.ok()) {
        error = path + ":" + std::to_string(c.error.line) + ":" + std::to_string(c.error.column) +
                ": neither a stroke-data folder, an SHX font nor a font source: " + c.error.message;
        return nullptr;
    }
    const FontModel::BytesResult bytes = FontModel::WriteFont(*c.font);
    if (!bytes.ok()) {
        error = path + ": " + bytes.error;
        return nullptr;
    }
    std::string temp;
    std::error_code ec;
    FILE* f = OpenTempFile(fs::temp_directory_path(ec).u8string(), "shx-fill.shx", std::string(), temp);
    if (f == nullptr) {
        error = "cannot write a temporary file for " + path;
        return nullptr;
    }
    const bool written = std::fwrite(bytes.bytes.data(), 1, bytes.bytes.size(), f) == bytes.bytes.size();
    // fclose stands first so that it runs after a short write too. Its result counts because
    // buffered bytes may reach the disk only at closing.
    if (std::fclose(f) != 0 || !written) {
        fs::remove(fs::u8path(temp), ec);
        error = "cannot write a temporary file for " + path;
        return nullptr;
    }
    Text::Expected<Text::Font> font = Text::Font::Open(temp);
    if (!font) {
        // No FontFill owns the file yet, so each failure up to this point has to remove it by
        // hand.
        fs::remove(fs::u8path(temp), ec);
        error = path + ": " + font.error().message;
        return nullptr;
    }
    return std::make_unique<FontFill>(std::move(*font), temp);
}

}  // namespace

std::unique_ptr<StrokeSource> OpenStrokeSource(const std::string& path, std::string& error) {
    if (path.rfind(kJamoPrefix, 0) == 0) {
        std::unique_ptr<StrokeSource> jamo = OpenStrokeSource(path.substr(std::string(kJamoPrefix).size()), error);
        if (!jamo || !jamo->Proportional()) {
            // When the inner call failed, its own reason stays in error; only a source of the
            // wrong kind gets this one.
            if (jamo) error = path + ": the jamo come from a font or a font source";
            return nullptr;
        }
        return OpenHangulSource(std::move(jamo), error);
    }
    std::error_code ec;
    // Paths are UTF-8 on every platform.
    if (fs::is_directory(fs::u8path(path), ec)) {
        fs::path dir = fs::u8path(path);
        // Either the folder holding the files or its parent with a "kanji" folder inside may be
        // given. Deeper folders are not searched.
        if (fs::is_directory(dir / "kanji", ec)) dir /= "kanji";
        std::map<char32_t, std::string> svg, json;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            // A separate code, so that one entry that cannot be examined is skipped without ending
            // the loop through ec.
            std::error_code fileEc;
            if (!it->is_regular_file(fileEc)) continue;
            const fs::path& p = it->path();
            const std::string stem = p.stem().u8string();
            if (p.extension() == ".svg") {
                // Two names for one code, such as 065e5 and 065E5, share an entry, and the one
                // listed later stays.
                if (const char32_t c = KanjiVgCode(stem)) svg[c] = p.u8string();
            } else if (p.extension() == ".json") {
                if (const char32_t c = Utf8Character(stem)) json[c] = p.u8string();
            }
        }
        // A failed increment also ends the loop, so without this test a partly read folder would
        // pass for a complete one.
        if (ec) {
            error = "cannot read the folder " + path + ": " + ec.message();
            return nullptr;
        }
        if (svg.empty() && json.empty()) {
            error = path + " holds no stroke data (KanjiVG's NNNNN.svg or hanzi-writer-data's <character>.json)";
            return nullptr;
        }
        // A folder serves one kind only, the one with more characters, and KanjiVG on a tie. With
        // 3 SVG and 10 JSON files the SVG characters are not offered.
        if (svg.size() >= json.size()) return std::make_unique<StrokeFolder>(DataKind::KanjiVg, std::move(svg));
        return std::make_unique<StrokeFolder>(DataKind::Hanzi, std::move(json));
    }
    if (!CheckRegularFile(path, "the source", error)) return nullptr;
    std::string ext = fs::u8path(path).extension().u8string();
    // Folding the case lets "FONT.SHX" open as a font. Any other extension, or none, is compiled
    // as a font source. The cast to unsigned char is needed because tolower is undefined for
    // negative values.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext != ".shx") return OpenSourceFile(path, error);
    Text::Expected<Text::Font> font = Text::Font::Open(path);
    if (!font) {
        error = font.error().message;
        return nullptr;
    }
    return std::make_unique<FontFill>(std::move(*font));
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
