"""Read SHX shape fonts and lay out text as vector geometry.

>>> import shxfont
>>> font = shxfont.Font("linea")
>>> text = font.layout("Hello", height=2.5, rotation=30, align="middle_center")
>>> text.segments.shape[1:]
(2, 2)

``Font`` opens fonts by name or by path, ``Font.layout`` lays out text and
returns a ``Layout`` whose geometry is numpy arrays, ``fonts()`` lists the
bundled fonts and ``read_font`` reads a font file's contents.
"""
from __future__ import annotations

import os
from pathlib import Path as _Path
from typing import Union

from . import _native
from ._errors import Error, FontError, GeometryLimitError, GlyphError, WorkLimitError
from ._font import DEFAULT_GEOMETRY_LIMIT, DEFAULT_WORK_LIMIT, Font
from ._geometry import ARC_DTYPE, CIRCLE_DTYPE
from ._layout import GLYPH_DTYPE, Layout, Line
from ._paths import PenStats, StrokePaths
from ._model import Command, Defect, FontFile, FontInfo, Shape, read_font, read_font_bytes
from ._style import ALIGNMENTS

__version__: str = getattr(_native, "__version__")

__all__ = [
    "ALIGNMENTS", "ARC_DTYPE", "CIRCLE_DTYPE", "Command", "DEFAULT_GEOMETRY_LIMIT",
    "DEFAULT_WORK_LIMIT", "Defect", "Error", "Font", "FontError", "FontFile", "FontInfo",
    "GLYPH_DTYPE", "GeometryLimitError", "GlyphError", "Layout", "Line", "PenStats", "Shape",
    "StrokePaths", "WorkLimitError", "add_font_directory", "fonts", "fonts_directory", "read_font",
    "read_font_bytes",
]


def fonts() -> list[str]:
    """Names of the bundled fonts, sorted: normal fonts (``shxfont.Font(name)``)
    and big fonts (``shxfont.Font("linea", big=name)``)."""
    return list(_native.bundled_fonts())


def fonts_directory() -> str:
    """The folder that holds the bundled fonts."""
    return os.fsdecode(_native.bundled_fonts_directory())


def add_font_directory(directory: Union[str, "os.PathLike[str]"]) -> None:
    """Adds a folder where ``shxfont.Font(name)`` looks for fonts by name, before
    the bundled fonts (folders added first are searched first)."""
    path = os.fsencode(directory)
    if not _Path(os.fsdecode(path)).is_dir():
        raise NotADirectoryError(f"not a folder: {os.fsdecode(path)}")
    _native.add_font_directory(os.fsencode(os.path.abspath(path)))
