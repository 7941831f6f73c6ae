"""Reading a font file's contents: shapes, programs and their disassembly."""
from __future__ import annotations

from pathlib import Path

import pytest

import shxfont

from fontfiles import END, PEN_DOWN, PEN_UP, octant_arc, shapes_font, vector


def test_a_bundled_font_reads_whole():
    linea = shxfont.read_font(shxfont.Font("linea").path)
    assert (linea.kind, linea.ok, linea.defects) == ("shapes", True, [])
    assert linea.header.startswith("Tessarn-86 shapes")
    assert linea.info.name.startswith("linea") and linea.info.above == 21
    assert linea.shapes[0].code == 0 and linea.shape(ord("A")) is not None
    assert linea.shape(0x1234) is None
    polyglot = shxfont.read_font(shxfont.Font("polyglot").path)
    assert polyglot.kind == "unifont" and polyglot.shape(0x03A9) is not None


def test_programs_disassemble_into_commands(tmp_path):
    program = bytes([PEN_DOWN, vector(3, 4)]) + octant_arc(2, 0x14) + bytes([PEN_UP, END])
    path = tmp_path / "one.shx"
    path.write_bytes(shapes_font({ord("A"): program}))
    shape = shxfont.read_font(path).shape(ord("A"))
    assert shape.program == program and shape.problem == ""
    assert [(c.op, c.operands, c.offset) for c in shape.commands] == [
        ("pen_down", (), 0), ("vector", (3, 4), 1), ("octant_arc", (2, 0x14), 2),
        ("pen_up", (), 5), ("end", (), 6)]
    assert shape.disassembly().splitlines()[1] == "vector 3 4"


def test_bad_programs_say_why():
    bad = shxfont.read_font_bytes(shapes_font({ord("A"): bytes([PEN_DOWN, 15, END])})).shape(ord("A"))
    assert any(c.op == "raw" and c.note for c in bad.commands)
    assert bad.problem != ""


def test_damage_is_listed_by_offset_or_raised_when_strict(tmp_path):
    data = Path(shxfont.Font("linea").path).read_bytes()[:300]
    damaged = shxfont.read_font_bytes(data)
    assert not damaged.ok and damaged.defects[0].offset > 0
    path = tmp_path / "cut.shx"
    path.write_bytes(data)
    with pytest.raises(shxfont.FontError) as caught:
        shxfont.read_font(path, strict=True)
    assert caught.value.offset == damaged.defects[0].offset
    assert caught.value.path == str(path)


def test_files_that_are_no_fonts(tmp_path):
    with pytest.raises(FileNotFoundError):
        shxfont.read_font(tmp_path / "none.shx")
    words = tmp_path / "words.shx"
    words.write_text("no font at all")
    with pytest.raises(shxfont.FontError, match="not an SHX font"):
        shxfont.read_font(words)


def test_every_cut_of_a_font_reads_or_fails_cleanly(arcs_font_path):
    data = arcs_font_path.read_bytes()
    for size in range(len(data)):
        try:
            contents = shxfont.read_font_bytes(data[:size])
        except shxfont.FontError as error:
            assert error.offset is not None
            continue
        assert size == len(data) or not contents.ok
        for shape in contents.shapes:
            assert shape.commands or not shape.program
