"""Opening fonts by name and by path, and the errors a user meets."""
from __future__ import annotations

import os
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

import shxfont


@pytest.mark.parametrize("name", ["linea", "LINEA", "linea.shx", "Linea.SHX"])
def test_bundled_font_opens_by_name_in_any_case(name):
    font = shxfont.Font(name)
    assert Path(font.path).name == "linea.shx"
    assert Path(font.path).parent == Path(shxfont.fonts_directory())
    assert (font.kind, font.ascent, font.big_path) == ("shapes", 21, None)


SAMPLES = {"nippa1": "\u65e5\u672c\u8a9e", "hanzs1": "\u4e2d\u6587", "hanzt1": "\u4e2d\u570b",
           "korea1": "\ud55c\uad6d\uc5b4"}


def test_every_bundled_font_opens_and_draws():
    for name in shxfont.fonts():
        if shxfont.read_font(Path(shxfont.fonts_directory()) / f"{name}.shx").kind == "bigfont":
            font, text = shxfont.Font("linea", big=name), "A" + SAMPLES[name]
            assert font.big_path == str(Path(shxfont.fonts_directory()) / f"{name}.shx")
        else:
            font, text = shxfont.Font(name), "Ag"
        laid = font.layout(text, height=1.0)
        assert len(laid.segments) > 0, name
        assert laid.missing == [], name
        assert all(len(laid.glyph_geometry(i)[0]) for i in range(len(laid.glyphs))), name
    assert shxfont.Font("polyglot").kind == "unifont"


def test_path_objects_strings_with_folders_and_existing_files_open_as_paths(
        arcs_font_path, monkeypatch):
    for given in (arcs_font_path, str(arcs_font_path)):
        assert shxfont.Font(given).path == str(arcs_font_path)
    monkeypatch.chdir(arcs_font_path.parent)
    assert shxfont.Font("arcs.shx").path == "arcs.shx"


def test_a_pair_draws_double_byte_text_from_its_big_font(linea, japanese_big_font_path):
    for normal in ("linea", linea.path):
        pair = shxfont.Font(normal, big=japanese_big_font_path)
        assert pair.big_path == str(japanese_big_font_path)
        text = pair.layout("A\u3042", height=1.0)
        assert text.missing == []
        square = text.glyph_geometry(1)[0]
        assert len(square) == 4
    assert linea.layout("A\u3042").missing == ["\u3042"]


def test_has_glyph(linea):
    assert linea.has_glyph("A") and linea.has_glyph(ord("z"))
    assert not linea.has_glyph("\u3042")
    assert not linea.has_glyph(0x110000)
    with pytest.raises(ValueError):
        linea.has_glyph("AB")


def test_added_folders_are_searched_by_name_before_the_bundled_fonts(arcs_font_path, tmp_path):
    # The folders stay added for the rest of the process: a process of its own.
    shadow = tmp_path / "shadow"
    shadow.mkdir()
    (shadow / "linea.shx").write_bytes(arcs_font_path.read_bytes())
    script = textwrap.dedent("""
        import sys, shxfont
        shxfont.add_font_directory(sys.argv[1])
        shxfont.add_font_directory(sys.argv[2])
        print(shxfont.Font("arcs").path)
        print(shxfont.Font("linea").path)
        try:
            shxfont.add_font_directory(sys.argv[3])
        except NotADirectoryError:
            print("refused")
    """)
    run = subprocess.run([sys.executable, "-c", script, str(tmp_path), str(shadow),
                          str(tmp_path / "none")], capture_output=True, text=True, check=True)
    assert run.stdout.splitlines() == [str(arcs_font_path), str(shadow / "linea.shx"), "refused"]


def _truncated_linea(tmp_path: Path) -> Path:
    path = tmp_path / "cut.shx"
    path.write_bytes(Path(shxfont.Font("linea").path).read_bytes()[:300])
    return path


def test_missing_files_raise_file_not_found_naming_the_file(tmp_path, japanese_big_font_path):
    missing = tmp_path / "none.shx"
    with pytest.raises(FileNotFoundError) as caught:
        shxfont.Font(missing)
    assert caught.value.filename == str(missing)
    with pytest.raises(FileNotFoundError) as caught:
        shxfont.Font("linea", big=missing)
    assert caught.value.filename == str(missing)
    with pytest.raises(FileNotFoundError, match=r"no font named nosuchfont \(bundled: .*linea"):
        shxfont.Font("nosuchfont")


@pytest.mark.parametrize("case, expected", [
    ("not_shx", r"is not an SHX font"),
    ("damaged", r"damaged"),
    ("big_as_normal", r"is a big font"),
    ("shapes_as_big", r"is not a big font"),
])
def test_unusable_files_raise_font_error_with_the_reason(case, expected, tmp_path,
                                                         arcs_font_path, japanese_big_font_path):
    text_file = tmp_path / "notes.shx"
    text_file.write_text("just some words, long enough to be read as a header\n" * 4)
    normal, big, at_fault = {
        "not_shx": (text_file, None, text_file),
        "damaged": (_truncated_linea(tmp_path), None, tmp_path / "cut.shx"),
        "big_as_normal": (japanese_big_font_path, None, japanese_big_font_path),
        "shapes_as_big": (arcs_font_path, arcs_font_path, arcs_font_path),
    }[case]
    with pytest.raises(shxfont.FontError, match=expected) as caught:
        shxfont.Font(normal, big=big)
    assert caught.value.path == str(at_fault)
    assert isinstance(caught.value, shxfont.Error)


def test_damage_carries_its_offset(tmp_path):
    with pytest.raises(shxfont.FontError) as caught:
        shxfont.Font(_truncated_linea(tmp_path))
    assert caught.value.offset is not None and 0 < caught.value.offset <= 300


def test_a_folder_is_no_font(tmp_path):
    with pytest.raises(OSError) as caught:
        shxfont.Font(tmp_path)
    assert not isinstance(caught.value, FileNotFoundError)


@pytest.mark.skipif(os.name != "posix", reason="POSIX file names are bytes")
def test_file_names_that_are_not_utf8_open_by_their_bytes(arcs_font_path, tmp_path):
    odd = os.fsdecode(bytes(tmp_path) + b"/caf\xe9.shx")
    Path(odd).write_bytes(arcs_font_path.read_bytes())
    font = shxfont.Font(odd)
    assert font.layout("A").segments.tolist() == shxfont.Font(arcs_font_path).layout("A").segments.tolist()
    with pytest.raises(shxfont.FontError) as caught:
        shxfont.Font("linea", big=odd)
    assert caught.value.path == odd and "not a big font" in str(caught.value)


def test_every_cut_of_a_font_opens_or_fails_with_a_font_error(arcs_font_path, tmp_path):
    data = arcs_font_path.read_bytes()
    cut = tmp_path / "cut.shx"
    for size in range(len(data)):
        cut.write_bytes(data[:size])
        try:
            font = shxfont.Font(cut)
        except shxfont.FontError as error:
            assert error.path == str(cut)
            continue
        font.layout("OC-?")  # a font that opens also draws
