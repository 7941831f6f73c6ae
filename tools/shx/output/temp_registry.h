// The temporary files the tool has open, so that an interrupted run removes
// them before it dies: an output is written to a hidden temporary beside its
// target and renamed at the end, and a signal would otherwise leave it there.
#ifndef SHX_TOOL_TEMP_REGISTRY_H
#define SHX_TOOL_TEMP_REGISTRY_H

#include <functional>
#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// Runs `create` (which makes a temporary and sets its path, or leaves it
/// empty) and registers the path, with no interruption's clean-up between
/// the two, so that a temporary is never made without being registered.
void CreateRegisteredTemp(const std::function<void(std::string& path)>& create);
/// Forgets a path (the temporary was renamed or removed).
void UnregisterTemp(const std::string& path);
/// Removes every registered temporary; for the clean-up of an interruption.
void RemoveRegisteredTemps();

/// From now on SIGINT, SIGTERM and SIGHUP (on Windows a console's Ctrl+C,
/// Ctrl+Break and closing) first remove the registered temporaries, then end
/// the tool as they would have. Call once, first in main, before any thread starts.
void RemoveTempsOnInterrupt();

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
