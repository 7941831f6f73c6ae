// shxfont._native.svg_document: a layout written by the library's SVG writer,
// the same bytes the C++ and C APIs and the shx tool write for it.
#include <string>

#include <nanobind/stl/string.h>
#include <shx/output.h>

#include "bindings.h"

namespace nb = nanobind;
using namespace Vorn::SHX::Text;

namespace shx_python {

void BindSvg(nb::module_& m) {
    m.def(
        "svg_document",
        [](nb::capsule layout, double margin, double stroke_width, double scale, const std::string& unit,
           const std::string& color, const std::string& background, const std::string& title) {
            const Result& r = *static_cast<const Result*>(layout.data());
            SvgOptions options;
            options.margin = margin;
            options.stroke_width = stroke_width;
            options.scale = scale;
            options.unit = unit;
            options.color = color;
            options.background = background;
            options.title = title;
            std::string svg;
            {
                nb::gil_scoped_release unlocked;
                svg = SvgDocument(r, options);
            }
            return Decoded(svg);
        },
        nb::arg("layout"), nb::arg("margin"), nb::arg("stroke_width"), nb::arg("scale"), nb::arg("unit"),
        nb::arg("color"), nb::arg("background"), nb::arg("title"),
        "The laid-out result (the capsule layout() returns last) as an SVG document.");
}

}  // namespace shx_python
