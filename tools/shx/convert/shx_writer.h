// Writes shapes fonts and Unicode fonts in the byte layout the library reads.
#ifndef SHX_TOOL_SHX_WRITER_H
#define SHX_TOOL_SHX_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "inspect/byte_reader.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// One shape: its code, its name (bytes without the zero) and its program
/// (commands ending with the end byte 0).
struct ShapeDefinition {
    std::uint32_t code = 0;
    std::string name;
    Bytes program;
};

/// A version 1.1 shapes font: header, first and last code, index, definitions
/// and the "EOF" marker. Shapes must be in code order with code 0 (the font
/// information) first; false and a reason when they do not fit the format.
bool WriteShapesFont(const std::vector<ShapeDefinition>& shapes, Bytes& out, std::string& error);
/// A Unicode font: the 25-byte header, the count and one record per shape.
bool WriteUnifont(const std::vector<ShapeDefinition>& shapes, Bytes& out, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
