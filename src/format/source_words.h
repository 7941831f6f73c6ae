// The words of the font source format, shared by its writer and its reader.
#ifndef SHX_FORMAT_SOURCE_WORDS_H
#define SHX_FORMAT_SOURCE_WORDS_H

#include <cstring>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace FontModel {

struct OpWord {
    Op op;
    const char* word;
};

// One word per command. The arcs spell their octant byte out (start, count,
// direction, the unused bit) and the fractional arc its radius as one number;
// every other command takes its operands as Command::operands holds them.
constexpr OpWord kOpWords[] = {
    {Op::End, "end"},           {Op::PenDown, "down"},          {Op::PenUp, "up"},
    {Op::DivideScale, "div"},   {Op::MultiplyScale, "mul"},     {Op::Push, "push"},
    {Op::Pop, "pop"},           {Op::SubShape, "sub"},          {Op::ExtendedSubShape, "sub-ext"},
    {Op::Displacement, "move"}, {Op::DisplacementList, "moves"}, {Op::OctantArc, "arc"},
    {Op::FractionalArc, "arc-part"}, {Op::BulgeArc, "bulge"},   {Op::BulgeList, "bulges"},
    {Op::VerticalOnly, "vertical"},  {Op::Vector, "vec"},       {Op::Raw, "raw"},
};

inline const char* WordOf(Op op) {
    for (const OpWord& w : kOpWords) {
        if (w.op == op) return w.word;
    }
    return "";
}

inline const OpWord* FindOpWord(const char* word) {
    for (const OpWord& w : kOpWords) {
        if (std::strcmp(w.word, word) == 0) return &w;
    }
    return nullptr;
}

// The word that opens the source and names the kind.
constexpr const char* kFontWord = "font";
constexpr const char* kClockwise = "cw";
constexpr const char* kCounterClockwise = "ccw";
constexpr const char* kSpareBit = "spare";
// The font information's bytes are data, not commands.
constexpr const char* kDataWord = "data";

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn

#endif
