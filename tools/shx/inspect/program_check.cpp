/*
 * Walks a glyph's program byte by byte, stepping over each command's operands so that the next
 * byte read is again a command, and returns the first reason the program would stop early. The
 * font kind decides how long a sub-shape command is and whether the position stack is checked.
 * Sub-shapes are not followed, so only the glyph's own bytes count.
 */
#include "inspect/program_check.h"

#include <algorithm>

namespace Vorn {
namespace SHX {
namespace Tool {

std::string CheckGlyphProgram(const GlyphDefinition& g, FontKind kind) {
    if (!g.damage.empty()) return g.damage;
    const Bytes& d = g.definition;
    std::size_t i = g.NameSize();
    // Without a zero byte NameSize covers the whole definition and leaves no program to read; this
    // tells that case apart from a program that lacks its end command.
    if (std::find(d.begin(), d.end(), 0) == d.end()) return "its name runs to the end of its bytes";
    // The Unicode engine forgives a full or empty position stack; the general
    // engine fails the shape on either.
    const bool general = kind != FontKind::kUnifont;
    int depth = 0;
    bool skipped = false;  // the previous command was code 14
    auto need = [&](std::size_t n) { return i + n <= d.size(); };
    while (i < d.size()) {
        const std::uint8_t b = d[i++];
        // Code 14 lifts the stack and self-call checks for the next command only. That command's
        // operands are still stepped over, or they would be read as commands.
        const bool skip = skipped;
        skipped = false;
        if (b >= 0x10) continue;
        switch (b) {
            case 0:
                return std::string();
            case 1:
            case 2:
                break;
            case 3:
            case 4:
                if (!need(1)) return "a scale command is cut short";
                ++i;
                break;
            case 5:
                // Four open saves pass; a fifth with no restore in between fails.
                if (general && !skip && ++depth > 4) return "it saves more than four positions";
                break;
            case 6:
                if (general && !skip && --depth < 0) return "it restores a position it never saved";
                break;
            case 7:
                if (general) {
                    if (!need(1)) return "a sub-shape command is cut short";
                    const std::uint8_t n = d[i++];
                    // A zero byte marks the extended form: 7, 0 and six more bytes, eight in all.
                    if (n == 0) {
                        if (!need(6)) return "an extended sub-shape command is cut short";
                        i += 6;
                    } else if (n == g.code && !skip) {
                        return "it calls itself as a sub-shape";
                    }
                } else {
                    if (!need(2)) return "a sub-shape command is cut short";
                    i += 2;
                }
                break;
            case 8:
                if (!need(2)) return "a displacement is cut short";
                i += 2;
                break;
            case 9:
            case 13:
                for (;;) {
                    if (!need(2)) return "a displacement list has no end";
                    // The closing pair of zeros carries no bulge byte: after code 13, the bytes 1,
                    // 2, 127, 0, 0 are one displacement with its bulge, then the end.
                    const bool end = d[i] == 0 && d[i + 1] == 0;
                    i += 2;
                    if (end) break;
                    if (b == 13) {
                        if (!need(1)) return "a bulge list is cut short";
                        ++i;
                    }
                }
                break;
            case 10:
                if (!need(2)) return "an arc command is cut short";
                i += 2;
                break;
            case 11:
                if (!need(5)) return "an arc command is cut short";
                i += 5;
                break;
            case 12:
                if (!need(3)) return "an arc command is cut short";
                i += 3;
                break;
            case 14:
                skipped = true;
                break;
            default:
                return "it holds the invalid command byte 15";
        }
    }
    return "its program has no end command";
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
