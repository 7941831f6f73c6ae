// The parts of the extension module shxfont._native, each bound in a file of its own.
#ifndef SHX_PYTHON_BINDINGS_H
#define SHX_PYTHON_BINDINGS_H

#include <string>

#include <nanobind/nanobind.h>
#include <shx/text.h>

namespace shx_python {

/// Raises the Python exception for a failed call (shxfont._errors.raise_error
/// picks the class); `path` and `big` name the files the call was about.
[[noreturn]] void Raise(const Vorn::SHX::Text::Error& error, const std::string& path = std::string(),
                        const std::string& big = std::string());

/// Text the library produced (messages may quote file names that are not
/// UTF-8), as a Python string; undecodable bytes become U+FFFD.
nanobind::str Decoded(const std::string& text);

void BindFont(nanobind::module_& m);
void BindLayout(nanobind::module_& m);
void BindModel(nanobind::module_& m);
void BindPaths(nanobind::module_& m);
void BindSvg(nanobind::module_& m);

}  // namespace shx_python

#endif
