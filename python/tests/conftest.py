"""The tests run against the installed package, never the source tree."""
from __future__ import annotations

from pathlib import Path

import pytest

import shxfont

from fontfiles import END, PEN_DOWN, PEN_UP, big_font, octant_arc, shapes_font, vector

_SOURCE_PACKAGE = Path(__file__).resolve().parents[1] / "shxfont"

if Path(shxfont.__file__).resolve().parent == _SOURCE_PACKAGE:
    raise pytest.UsageError(
        "shxfont was imported from the source tree; install it (pip install .) "
        "and run pytest from outside the repository")


@pytest.fixture
def linea() -> shxfont.Font:
    return shxfont.Font("linea")


@pytest.fixture
def arcs_font_path(tmp_path: Path) -> Path:
    """A shapes font whose "O" is a circle of radius 2, "C" a half circle
    (the left half, counter-clockwise from the top) and "-" a segment."""
    path = tmp_path / "arcs.shx"
    path.write_bytes(shapes_font({
        ord("O"): bytes([PEN_UP, vector(2, 0), PEN_DOWN]) + octant_arc(2, 0x00)
        + bytes([PEN_UP, vector(2, 0), END]),
        ord("C"): bytes([PEN_UP, vector(2, 0), vector(2, 4), PEN_DOWN]) + octant_arc(2, 0x24)
        + bytes([PEN_UP, vector(2, 0), vector(2, 4), END]),
        ord("-"): bytes([PEN_DOWN, vector(4, 0), END]),
        ord("?"): bytes([PEN_DOWN, vector(8, 4), PEN_UP, vector(8, 12), vector(2, 0), END]),
    }))
    return path


@pytest.fixture
def japanese_big_font_path(tmp_path: Path) -> Path:
    """A big font with a square at the Shift-JIS code of U+3042; its file
    name tells the library which code page its codes are in."""
    square = bytes([PEN_DOWN, vector(8, 0), vector(8, 4), vector(8, 8), vector(8, 12),
                    PEN_UP, vector(10, 0), END])
    path = tmp_path / "nippa1.shx"
    path.write_bytes(big_font({0x82A0: square}))
    return path
