// The extension module shxfont._native: the text API's fonts and layouts, and the
// font-file model. The package shxfont wraps it; user code imports shxfont, never
// this module.
#include <shx/version.h>

#include "bindings.h"

NB_MODULE(_native, m) {
    m.doc() = "Native part of the shxfont package: fonts, layouts and the font-file model.";
    m.attr("__version__") = SHX_VERSION_STRING;
    shx_python::BindFont(m);
    shx_python::BindLayout(m);
    shx_python::BindModel(m);
    shx_python::BindPaths(m);
    shx_python::BindSvg(m);
}
