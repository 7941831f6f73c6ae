// The library's version, as the headers it was built from give it.
#include <shx/shx_c.h>

extern "C" const char* shx_version(void) { return SHX_VERSION_STRING; }
