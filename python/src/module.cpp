// The extension module shx._native.
#include <nanobind/nanobind.h>

namespace nb = nanobind;

NB_MODULE(_native, m) {
    m.doc() = "Native part of the shx package.";
    m.attr("__version__") = "1.0.0";
}
