// The rows of the bundled big fonts and of loads in fresh processes.
#ifndef SHX_BENCH_RATIOS_BUNDLED_CJK_ROWS_H
#define SHX_BENCH_RATIOS_BUNDLED_CJK_ROWS_H

#include <string>

namespace shxratios {

/// Adds the rows to gRows.
void BundledCjkRows();
/// `shx_ratios --fresh name`: times one work in this fresh process and
/// prints its nanoseconds; 0, or non-zero when the work is unknown or fails.
int RunFresh(const std::string& name);

}  // namespace shxratios

#endif
