// shxfont._native.Font: a loaded font or font pair, and the font folders.
#include <cstdint>
#include <string>

#include <nanobind/stl/string.h>
#include <nanobind/stl/vector.h>

#include "bindings.h"

namespace nb = nanobind;
using namespace Vorn::SHX::Text;

namespace shx_python {

namespace {

// Paths arrive as the bytes os.fsencode gives, so that any file name the
// system accepts reaches the library unchanged.
std::string PathBytes(const nb::bytes& path) { return std::string(path.c_str(), path.size()); }

// Paths go back to Python as bytes, matching how they come in, because a file name need not be
// valid text. The length is passed along, so a zero byte does not end the copy.
nb::bytes AsBytes(const std::string& s) { return nb::bytes(s.data(), s.size()); }

// Shared last step of the three open functions. Raise never returns, so the dereference is reached
// only when a font is present. It builds Python objects, so call this with the interpreter lock
// held, after the unlocked block has ended.
Font Opened(Expected<Font> opened, const std::string& path, const std::string& big) {
    if (!opened) Raise(opened.error(), path, big);
    return std::move(*opened);
}

}  // namespace

void BindFont(nb::module_& m) {
    nb::class_<Font>(m, "Font", "A loaded font or font pair (shared, immutable).")
        .def_static(
            "open",
            [](const nb::bytes& path, const nb::bytes& big) {
                // The bytes objects are copied into C++ strings while the lock is still held; the
                // unlocked block below then touches no Python object.
                const std::string normal = PathBytes(path), bigPath = PathBytes(big);
                Expected<Font> opened = [&] {
                    // The guard lives only as long as this inner lambda, so other Python threads
                    // run during the file work and the lock is back before Opened may raise.
                    nb::gil_scoped_release unlocked;
                    return Font::Open(normal, bigPath);
                }();
                return Opened(std::move(opened), normal, bigPath);
            },
            nb::arg("path"), nb::arg("big"), "Opens a font file, with a big font unless big is empty.")
        .def_static(
            "open_named",
            [](const std::string& name) {
                Expected<Font> opened = [&] {
                    nb::gil_scoped_release unlocked;
                    return Font::OpenBundled(name);
                }();
                // A font sought by name has no path from the caller, so both strings are empty and
                // Raise passes None for them.
                return Opened(std::move(opened), std::string(), std::string());
            },
            nb::arg("name"), "Opens a font by name from the added folders, then the bundled fonts.")
        .def_static(
            "open_named_pair",
            [](const std::string& name, const std::string& big) {
                Expected<Font> opened = [&] {
                    nb::gil_scoped_release unlocked;
                    return Font::OpenBundled(name, big);
                }();
                return Opened(std::move(opened), std::string(), std::string());
            },
            nb::arg("name"), nb::arg("big"), "Opens a normal font and a big font, both by name.")
        .def_prop_ro("kind", [](const Font& f) { return f.kind() == FontKind::kUnifont ? "unifont" : "shapes"; })
        .def_prop_ro("has_big_font", &Font::has_big_font)
        .def_prop_ro("ascent", &Font::ascent)
        .def_prop_ro("descent", &Font::descent)
        .def_prop_ro("path", [](const Font& f) { return AsBytes(f.path()); })
        .def_prop_ro("big_path", [](const Font& f) { return AsBytes(f.big_path()); })
        .def(
            "has_glyph",
            [](const Font& f, std::uint32_t code) {
                // It waits for the font's running layouts, which may need the lock to finish.
                nb::gil_scoped_release unlocked;
                // The plain bool is computed without the lock; nanobind turns it into a Python
                // object after the lambda has returned and the guard has taken the lock back.
                return f.HasGlyph(static_cast<char32_t>(code));
            },
            nb::arg("code"));

    // Unlike the open calls, this one keeps the interpreter lock for its whole run.
    m.def("add_font_directory", [](const nb::bytes& dir) { AddFontDirectory(PathBytes(dir)); },
          nb::arg("directory"), "Adds a folder searched, before the bundled fonts, by open_named.");
    m.def("bundled_fonts", &BundledFonts, "Names of the bundled fonts, sorted.");
    m.def("bundled_fonts_directory", [] { return AsBytes(BundledFontsDirectory()); },
          "The folder the bundled fonts are read from (empty when none was found).");
}

}  // namespace shx_python
