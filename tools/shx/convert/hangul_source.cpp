#include "convert/hangul_source.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr char32_t kFirstLetter = 0x3131;
constexpr char32_t kLastLetter = 0x3163;

// The letters of a syllable's parts, in the order of the syllable formula.
const char32_t kInitials[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
                                0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
const char32_t kFinals[28] = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
                              0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145,
                              0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

// Letters written as two others: the double and cluster consonants side by
// side, the compound vowels as a horizontal vowel and a vertical one.
const std::map<char32_t, std::pair<char32_t, char32_t>>& Pairs() {
    static const std::map<char32_t, std::pair<char32_t, char32_t>> pairs = {
        {0x3132, {0x3131, 0x3131}}, {0x3133, {0x3131, 0x3145}}, {0x3135, {0x3134, 0x3148}},
        {0x3136, {0x3134, 0x314E}}, {0x3138, {0x3137, 0x3137}}, {0x313A, {0x3139, 0x3131}},
        {0x313B, {0x3139, 0x3141}}, {0x313C, {0x3139, 0x3142}}, {0x313D, {0x3139, 0x3145}},
        {0x313E, {0x3139, 0x314C}}, {0x313F, {0x3139, 0x314D}}, {0x3140, {0x3139, 0x314E}},
        {0x3143, {0x3142, 0x3142}}, {0x3144, {0x3142, 0x3145}}, {0x3146, {0x3145, 0x3145}},
        {0x3149, {0x3148, 0x3148}}, {0x3158, {0x3157, 0x314F}}, {0x3159, {0x3157, 0x3150}},
        {0x315A, {0x3157, 0x3163}}, {0x315D, {0x315C, 0x3153}}, {0x315E, {0x315C, 0x3154}},
        {0x315F, {0x315C, 0x3163}}, {0x3162, {0x3161, 0x3163}},
    };
    return pairs;
}

bool IsVowel(char32_t c) { return c >= 0x314F && c <= 0x3163; }
// ㅗ ㅛ ㅜ ㅠ ㅡ lie under the initial; the compound vowels wrap it.
bool IsHorizontal(char32_t v) { return v == 0x3157 || v == 0x315B || v == 0x315C || v == 0x3160 || v == 0x3161; }
bool IsCompound(char32_t v) { return IsVowel(v) && Pairs().count(v) != 0; }

// A rectangle of the cell, as fractions of it: x0, x1, y0, y1 (y up).
struct Slot {
    double x0, x1, y0, y1;
};

// Where the letters go: the cell of the syllables spans this much of the em
// (the ideographic box with a margin), and each shape of syllable has its
// slots. Vertical vowels stand right of the initial, horizontal ones under
// it, compound ones both; a final takes the bottom and pushes the rest up.
constexpr Slot kCell = {0.07, 0.93, -0.07, 0.81};
struct Shape {
    Slot initial, horizontal, vertical, final;
};
const Shape kVertical = {{0.0, 0.60, 0.12, 0.88}, {}, {0.50, 1.0, 0.0, 1.0}, {}};
const Shape kVerticalFinal = {{0.0, 0.60, 0.48, 1.0}, {}, {0.50, 1.0, 0.40, 1.0}, {0.12, 0.88, 0.0, 0.38}};
const Shape kHorizontal = {{0.15, 0.85, 0.42, 1.0}, {0.0, 1.0, 0.0, 0.50}, {}, {}};
const Shape kHorizontalFinal = {{0.2, 0.8, 0.62, 1.0}, {0.0, 1.0, 0.34, 0.66}, {}, {0.12, 0.88, 0.0, 0.36}};
const Shape kCompound = {{0.0, 0.58, 0.45, 1.0}, {0.0, 0.70, 0.0, 0.55}, {0.64, 1.0, 0.0, 1.0}, {}};
const Shape kCompoundFinal = {{0.0, 0.58, 0.64, 1.0}, {0.0, 0.70, 0.36, 0.68}, {0.64, 1.0, 0.36, 1.0},
                              {0.12, 0.88, 0.0, 0.34}};
// A letter alone fills the middle of the cell; a compound vowel alone keeps
// its two parts' places.
const Slot kAlone = {0.15, 0.85, 0.08, 0.92};
const Slot kAloneHorizontal = {0.0, 0.70, 0.1, 0.6};
const Slot kAloneVertical = {0.64, 1.0, 0.0, 1.0};

Slot Within(const Slot& outer, const Slot& inner) {
    const double w = outer.x1 - outer.x0, h = outer.y1 - outer.y0;
    return {outer.x0 + inner.x0 * w, outer.x0 + inner.x1 * w, outer.y0 + inner.y0 * h, outer.y0 + inner.y1 * h};
}

class HangulSource : public StrokeSource {
public:
    explicit HangulSource(std::unique_ptr<StrokeSource> jamo) : jamo_(std::move(jamo)) {}
    const char* Kind() const override { return "Hangul composed from jamo"; }
    bool Proportional() const override { return false; }
    bool Has(char32_t c) const override {
        return (c >= kFirstSyllable && c <= kLastSyllable) || (c >= kFirstLetter && c <= kLastLetter);
    }
    std::vector<char32_t> Characters() const override {
        std::vector<char32_t> out;
        for (char32_t c = kFirstLetter; c <= kLastLetter; ++c) out.push_back(c);
        for (char32_t c = kFirstSyllable; c <= kLastSyllable; ++c) out.push_back(c);
        return out;
    }
    bool Glyph(char32_t c, double tolerance, StrokeGlyph& out, std::string& error) const override {
        out = StrokeGlyph();
        const Slot cell = kCell;
        char32_t l, v, t;
        if (SplitSyllable(c, l, v, t)) {
            const Shape& shape = IsCompound(v)     ? (t != 0 ? kCompoundFinal : kCompound)
                                 : IsHorizontal(v) ? (t != 0 ? kHorizontalFinal : kHorizontal)
                                                   : (t != 0 ? kVerticalFinal : kVertical);
            if (!Place(l, Within(cell, shape.initial), tolerance, out, error)) return false;
            if (IsCompound(v)) {
                const auto& parts = Pairs().at(v);
                if (!PlaceBasic(parts.first, Within(cell, shape.horizontal), tolerance, out, error) ||
                    !PlaceBasic(parts.second, Within(cell, shape.vertical), tolerance, out, error)) {
                    return false;
                }
            } else if (!Place(v, Within(cell, IsHorizontal(v) ? shape.horizontal : shape.vertical), tolerance, out,
                              error)) {
                return false;
            }
            return t == 0 || Place(t, Within(cell, shape.final), tolerance, out, error);
        }
        if (IsCompound(c)) {
            const auto& parts = Pairs().at(c);
            return PlaceBasic(parts.first, Within(cell, kAloneHorizontal), tolerance, out, error) &&
                   PlaceBasic(parts.second, Within(cell, kAloneVertical), tolerance, out, error);
        }
        return Place(c, Within(cell, kAlone), tolerance, out, error);
    }

private:
    // A letter in the slot: a basic one scaled into it, a double or cluster
    // consonant as its two parts side by side.
    bool Place(char32_t letter, const Slot& slot, double tolerance, StrokeGlyph& out, std::string& error) const {
        const auto pair = Pairs().find(letter);
        if (pair == Pairs().end() || IsVowel(letter)) return PlaceBasic(letter, slot, tolerance, out, error);
        return PlaceBasic(pair->second.first, Within(slot, {0.0, 0.54, 0.0, 1.0}), tolerance, out, error) &&
               PlaceBasic(pair->second.second, Within(slot, {0.46, 1.0, 0.0, 1.0}), tolerance, out, error);
    }
    bool PlaceBasic(char32_t letter, const Slot& slot, double tolerance, StrokeGlyph& out, std::string& error) const {
        StrokeGlyph g;
        if (!jamo_->Glyph(letter, tolerance, g, error)) return false;
        // The letter's box: as tall as the font's ascent (kCapHeight), as wide.
        for (Stroke& s : g.strokes) {
            for (StrokePoint& p : s) {
                p.x = slot.x0 + (p.x / kCapHeight) * (slot.x1 - slot.x0);
                p.y = slot.y0 + (p.y / kCapHeight) * (slot.y1 - slot.y0);
            }
            out.strokes.push_back(std::move(s));
        }
        out.flatness = std::max(out.flatness, g.flatness);
        return true;
    }

    std::unique_ptr<StrokeSource> jamo_;
};

}  // namespace

bool SplitSyllable(char32_t syllable, char32_t& initial, char32_t& medial, char32_t& final) {
    if (syllable < kFirstSyllable || syllable > kLastSyllable) return false;
    const unsigned index = syllable - kFirstSyllable;
    initial = kInitials[index / (21 * 28)];
    medial = 0x314F + (index / 28) % 21;
    final = kFinals[index % 28];
    return true;
}

std::unique_ptr<StrokeSource> OpenHangulSource(std::unique_ptr<StrokeSource> jamo, std::string& error) {
    for (char32_t c = kFirstLetter; c <= kLastLetter; ++c) {
        if (Pairs().count(c) == 0 && !jamo->Has(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            error = std::string("the jamo font has no glyph for the letter ") + code;
            return nullptr;
        }
    }
    return std::make_unique<HangulSource>(std::move(jamo));
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
