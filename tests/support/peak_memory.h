// The most memory an operation had resident at once, for tests that check a
// bound on memory: the kernel's high-water mark of the process's resident
// set, reset before the operation. Linux only; elsewhere the reading is -1.
#ifndef SHX_TESTS_SUPPORT_PEAK_MEMORY_H
#define SHX_TESTS_SUPPORT_PEAK_MEMORY_H

#include <fstream>
#include <string>

namespace shxtest {

/// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), or -1.
inline long ProcStatusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

/// Bytes the resident set grew by at its highest while `run` ran, or -1 when
/// the platform cannot tell.
template <class Run>
long PeakGrowthDuring(Run run) {
    {
        // "5" resets the high-water mark to the present resident set.
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        if (!reset.flush()) return -1;
    }
    const long before = ProcStatusKb("VmRSS");
    if (before < 0 || ProcStatusKb("VmHWM") < 0) return -1;
    run();
    return (ProcStatusKb("VmHWM") - before) * 1024;
}

}  // namespace shxtest

#endif
