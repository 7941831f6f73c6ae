// The rows of the text API, the C API and Python against the core engine.
#ifndef SHX_BENCH_RATIOS_TEXT_LAYER_ROWS_H
#define SHX_BENCH_RATIOS_TEXT_LAYER_ROWS_H

#include <functional>
#include <string>

namespace shxratios {

/// Adds the rows to gRows.
void TextLayerRows();
/// The work of a text-layer workload for callgrind (text-layout,
/// text-layouter, capi-layout), or null for another name.
std::function<void()> TextWorkload(const std::string& name);

}  // namespace shxratios

#endif
