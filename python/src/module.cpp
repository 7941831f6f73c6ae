// The extension module shx._native: the text API's fonts and layouts. The
// package shx wraps it; user code imports shx, never this module.
#include "bindings.h"

NB_MODULE(_native, m) {
    m.doc() = "Native part of the shx package: fonts and layouts of the text API.";
    m.attr("__version__") = SHX_VERSION;
    shx_python::BindFont(m);
    shx_python::BindLayout(m);
}
