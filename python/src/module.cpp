// The extension module shx._native: the text API's fonts and layouts, and the
// font-file model. The package shx wraps it; user code imports shx, never
// this module.
#include "bindings.h"

NB_MODULE(_native, m) {
    m.doc() = "Native part of the shx package: fonts, layouts and the font-file model.";
    m.attr("__version__") = SHX_VERSION;
    shx_python::BindFont(m);
    shx_python::BindLayout(m);
    shx_python::BindModel(m);
}
