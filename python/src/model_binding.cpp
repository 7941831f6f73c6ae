// shxfont._native.read_font and disassemble: the font-file model as plain
// Python values (tuples, bytes, ints), which shxfont._model wraps in classes.
#include <cstdint>
#include <string>

#include <nanobind/stl/string.h>
#include <shx/font_model.h>

#include "bindings.h"

namespace nb = nanobind;
namespace fm = Vorn::SHX::FontModel;

namespace shx_python {

namespace {

// Both overloads pass the length, so zero bytes inside a header, name or program survive the trip
// to Python.
nb::bytes AsBytes(const fm::Bytes& b) { return nb::bytes(b.data(), b.size()); }
nb::bytes AsBytes(const std::string& s) { return nb::bytes(s.data(), s.size()); }

// The test is on presence, not on the value: a stored 0 stays 0 and only an absent value becomes
// None.
template <class T>
nb::object Optional(const std::optional<T>& v) {
    return v ? nb::object(nb::int_(*v)) : nb::none();
}

// These strings are what Python sees as the op of a command, so changing one changes the module's
// interface. The switch has no default, which lets a compiler warn when a new enumerator lacks a
// name.
const char* OpName(fm::Op op) {
    switch (op) {
        case fm::Op::End: return "end";
        case fm::Op::PenDown: return "pen_down";
        case fm::Op::PenUp: return "pen_up";
        case fm::Op::DivideScale: return "divide_scale";
        case fm::Op::MultiplyScale: return "multiply_scale";
        case fm::Op::Push: return "push";
        case fm::Op::Pop: return "pop";
        case fm::Op::SubShape: return "sub_shape";
        case fm::Op::ExtendedSubShape: return "extended_sub_shape";
        case fm::Op::Displacement: return "displacement";
        case fm::Op::DisplacementList: return "displacement_list";
        case fm::Op::OctantArc: return "octant_arc";
        case fm::Op::FractionalArc: return "fractional_arc";
        case fm::Op::BulgeArc: return "bulge_arc";
        case fm::Op::BulgeList: return "bulge_list";
        case fm::Op::VerticalOnly: return "vertical_only";
        case fm::Op::Vector: return "vector";
        case fm::Op::Raw: return "raw";
    }
    // Reached only for a value outside the listed enumerators; it is then named like Op::Raw.
    return "raw";
}

// Python receives the values by position, with the width last and None when the font stores none.
// The whole tuple is None when ReadInfo finds no info.
nb::object Info(const fm::Font& font) {
    const std::optional<fm::FontInfo> info = fm::ReadInfo(font);
    if (!info) return nb::none();
    return nb::make_tuple(AsBytes(info->name), info->above, info->below, info->modes, info->encoding,
                          info->type, Optional(info->width));
}

// Copies the model into Python objects, so nothing returned refers to the font afterwards. The
// dialect follows from the font's kind and is the same for all its shapes.
nb::dict FontValues(const fm::Font& font) {
    const fm::Dialect dialect = fm::DialectOf(font.kind);
    nb::list shapes;
    for (const fm::Shape& s : font.shapes) {
        // Seven items read by position. The program is checked here, during conversion, and the
        // outcome travels as text in the last item, so a doubtful program does not stop the font
        // from being returned.
        shapes.append(nb::make_tuple(s.code, AsBytes(s.name), AsBytes(s.program), s.nameEnded,
                                     Optional(s.storedLength), Optional(s.slot),
                                     Decoded(fm::CheckProgram(s, dialect))));
    }
    nb::list ranges;
    for (const fm::EscapeRange& r : font.escapeRanges) ranges.append(nb::make_tuple(r.first, r.last));
    nb::dict d;
    d["kind"] = fm::KindName(font.kind);
    d["header"] = AsBytes(font.header);
    d["version"] = AsBytes(fm::HeaderVersion(font.header));
    // Only the Shapes kind has a code range; for other kinds the key is still present, with None,
    // so Python can read it without testing for it.
    d["first_code"] = font.kind == fm::Kind::Shapes ? nb::object(nb::int_(fm::FirstCode(font))) : nb::none();
    d["last_code"] = font.kind == fm::Kind::Shapes ? nb::object(nb::int_(fm::LastCode(font))) : nb::none();
    d["escape_ranges"] = ranges;
    d["shapes"] = shapes;
    d["info"] = Info(font);
    d["trailing"] = AsBytes(font.trailing);
    return d;
}

}  // namespace

void BindModel(nb::module_& m) {
    m.def(
        "read_font",
        [](const nb::bytes& data) {
            // Borrowed from the bytes argument, which stays alive and unchanged through the
            // unlocked read below.
            const auto* bytes = static_cast<const std::uint8_t*>(data.data());
            fm::ReadResult read = [&] {
                nb::gil_scoped_release unlocked;
                return fm::ReadFont(bytes, data.size());
            }();
            // Problems in the data are returned, not raised. The list is filled whether or not a
            // font came out, so a caller may get a font together with defects.
            nb::list defects;
            for (const fm::Defect& d : read.defects) defects.append(nb::make_tuple(d.offset, Decoded(d.reason)));
            nb::object font = read.font ? nb::object(FontValues(*read.font)) : nb::none();
            return nb::make_tuple(font, defects);
        },
        nb::arg("data"), "Reads a font file's bytes; returns (font values or None, [(offset, reason)]).");

    m.def(
        "disassemble",
        [](const nb::bytes& program, bool unicode) {
            const auto* p = static_cast<const std::uint8_t*>(program.data());
            const fm::Bytes bytes(p, p + program.size());
            nb::list commands;
            // The program arrives without its font, so the caller has to name the dialect that
            // FontValues would take from the font's kind.
            for (const fm::Command& c : fm::Disassemble(bytes, unicode ? fm::Dialect::Unicode : fm::Dialect::General)) {
                nb::list operands;
                for (int v : c.operands) operands.append(v);
                // The operands become a tuple of their own, so a command has four items however
                // many operands it carries.
                commands.append(nb::make_tuple(OpName(c.op), nb::tuple(operands), c.offset, Decoded(c.note)));
            }
            return commands;
        },
        nb::arg("program"), nb::arg("unicode"),
        "The commands of a shape program: [(op, operands, offset, note)].");
}

}  // namespace shx_python
