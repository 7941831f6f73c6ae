#include <stdexcept>

#include "bindings.h"

namespace nb = nanobind;

namespace shx_python {

nb::str Decoded(const std::string& text) {
    return nb::steal<nb::str>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

void Raise(const Vorn::SHX::Text::Error& error, const std::string& path, const std::string& big) {
    // The exception classes live in Python, where they can carry the reason,
    // the path and the offset as attributes.
    nb::module_ errors = nb::module_::import_("shxfont._errors");
    nb::object offset = error.offset >= 0 ? nb::object(nb::int_(error.offset)) : nb::none();
    auto file = [](const std::string& p) {
        return p.empty() ? nb::none() : nb::object(nb::bytes(p.data(), p.size()));
    };
    errors.attr("raise_error")(static_cast<int>(error.code), Decoded(error.message), offset, file(path),
                               file(big));
    // raise_error always raises; reaching here means it did not.
    throw std::runtime_error(error.message);
}

}  // namespace shx_python
