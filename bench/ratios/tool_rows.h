// The rows of the shx tool run as a process.
#ifndef SHX_BENCH_RATIOS_TOOL_ROWS_H
#define SHX_BENCH_RATIOS_TOOL_ROWS_H

namespace shxratios {

/// Adds the rows to gRows.
void ToolRows();

}  // namespace shxratios

#endif
