/*
 * Starts from the version compiled in from the header and appends what shx_version() reports only
 * when the two differ.
 */
#include "cli/version_text.h"

#include <shx/shx_c.h>

namespace Vorn {
namespace SHX {
namespace Tool {

std::string VersionText() {
    std::string text = std::string("shx ") + SHX_VERSION_STRING;
    const std::string loaded = shx_version();
    if (loaded != SHX_VERSION_STRING) text += " (library " + loaded + ")";
    return text;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
