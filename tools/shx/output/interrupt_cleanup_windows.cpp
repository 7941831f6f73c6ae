// Windows runs a console's control handler on a thread of its own, where
// removing files and taking a lock are safe; returning FALSE then lets the
// default handler end the process as it would have.
#include <windows.h>

#include "output/temp_registry.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

BOOL WINAPI OnControl(DWORD) {
    RemoveRegisteredTemps();
    return FALSE;
}

}  // namespace

void RemoveTempsOnInterrupt() { SetConsoleCtrlHandler(OnControl, TRUE); }

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
