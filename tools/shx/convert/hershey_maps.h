// Which character each glyph of a Hershey JHF font stands for. The JHF files
// hold their glyphs in ASCII order, from the space (record 1) to record 96;
// the Greek and Cyrillic sets put their letters at the places of Latin
// letters and punctuation, which these tables undo.
#ifndef SHX_TOOL_HERSHEY_MAPS_H
#define SHX_TOOL_HERSHEY_MAPS_H

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

struct HersheyMap {
    const char* name;
    const char* description;
};

/// Every map, in the order the help lists them.
const std::vector<HersheyMap>& HersheyMaps();
bool IsHersheyMap(const std::string& name);
/// The Unicode code points that record `index` (0 for the first record)
/// stands for under map; empty when the map leaves the record out.
std::vector<char32_t> MapHersheyRecord(const std::string& map, std::size_t index);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
