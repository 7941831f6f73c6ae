"""The contents of a font file: kind, header, shapes, their programs and
their disassembly, and every defect found while reading."""
from __future__ import annotations

import os
from typing import NamedTuple, Optional, Tuple, Union

from . import _native
from ._errors import FontError

# Larger files are no fonts the library could load; refuse them unread.
_LARGEST_FILE = 64 * 1024 * 1024


class Defect(NamedTuple):
    """A problem in a file: the byte offset from the file's start, and why."""

    offset: int
    reason: str


class Command(NamedTuple):
    """One command of a shape program."""

    op: str
    """``"vector"``, ``"pen_down"``, ``"pen_up"``, ``"divide_scale"``,
    ``"multiply_scale"``, ``"push"``, ``"pop"``, ``"sub_shape"``,
    ``"extended_sub_shape"``, ``"displacement"``, ``"displacement_list"``,
    ``"octant_arc"``, ``"fractional_arc"``, ``"bulge_arc"``, ``"bulge_list"``,
    ``"vertical_only"``, ``"end"``, or ``"raw"`` for bytes that are no whole
    command (``note`` says why)."""
    operands: Tuple[int, ...]
    offset: int
    """Offset of the command's first byte in the program."""
    note: str

    def __str__(self) -> str:
        text = " ".join([self.op] + [str(v) for v in self.operands])
        return f"{text}  ; {self.note}" if self.note else text


class FontInfo(NamedTuple):
    """What a font's information shape (code 0) holds."""

    name: str
    above: int
    """Ascent, in font units."""
    below: int
    """Descent, in font units."""
    modes: int
    encoding: int
    type: int
    width: Optional[int]


def _text(raw: bytes) -> str:
    # Names and headers are bytes of no declared encoding: one character per byte.
    return raw.decode("latin-1")


class Shape:
    """One shape (a glyph) as stored: its ``code``, ``name``, ``program``
    bytes (the end command included) and ``commands``, its disassembly.
    ``problem`` says why the program would stop part-way when drawn, or is
    empty."""

    __slots__ = ("code", "name", "program", "name_ended", "stored_length", "slot", "problem",
                 "_unicode")

    def __init__(self, values: tuple, unicode: bool):
        (self.code, name, self.program, self.name_ended, self.stored_length, self.slot,
         self.problem) = values
        self.name: str = _text(name)
        self._unicode = unicode

    @property
    def commands(self) -> list[Command]:
        """The program's commands; bytes that form no command come as ``raw``."""
        return [Command(*c) for c in _native.disassemble(self.program, self._unicode)]

    def disassembly(self) -> str:
        """The program as text, one command a line."""
        return "\n".join(str(c) for c in self.commands)

    def __repr__(self) -> str:
        return f"<shxfont.Shape {self.code:#06x} {self.name!r}, {len(self.program)} bytes>"


class FontFile:
    """A font file's contents (``read_font`` makes it).

    ``kind`` is ``"shapes"``, ``"bigfont"`` or ``"unifont"``; ``header`` the
    text before the header's end and ``version`` its version; ``info`` the
    font information (or None); ``shapes`` every shape in file order (code 0
    is the font information); ``first_code`` and ``last_code`` a shapes
    font's code range; ``escape_ranges`` a big font's lead-byte ranges;
    ``trailing`` the bytes after the last thing the kind defines; ``defects``
    every problem found, in file order (empty for a sound file).
    """

    __slots__ = ("kind", "header", "version", "info", "shapes", "first_code", "last_code",
                 "escape_ranges", "trailing", "defects")

    def __init__(self, values: dict, defects: list[Defect]):
        self.kind: str = values["kind"]
        self.header: str = _text(values["header"])
        self.version: str = _text(values["version"])
        info = values["info"]
        self.info: Optional[FontInfo] = (FontInfo(_text(info[0]), *info[1:])
                                         if info is not None else None)
        unicode = self.kind == "unifont"
        self.shapes: list[Shape] = [Shape(s, unicode) for s in values["shapes"]]
        self.first_code: Optional[int] = values["first_code"]
        self.last_code: Optional[int] = values["last_code"]
        self.escape_ranges: list[Tuple[int, int]] = list(values["escape_ranges"])
        self.trailing: bytes = values["trailing"]
        self.defects: list[Defect] = defects

    @property
    def ok(self) -> bool:
        """Whether the file was read without defects."""
        return not self.defects

    def shape(self, code: int) -> Optional[Shape]:
        """The first shape with ``code``, or None."""
        return next((s for s in self.shapes if s.code == code), None)

    def __repr__(self) -> str:
        name = f" {self.info.name!r}" if self.info else ""
        return (f"<shxfont.FontFile {self.kind}{name}: {len(self.shapes)} shapes, "
                f"{len(self.defects)} defects>")


def read_font_bytes(data: Union[bytes, bytearray, memoryview], *, strict: bool = False,
                    path: Optional[str] = None) -> FontFile:
    """Reads the contents of a font file already in memory (see ``read_font``)."""
    values, defects = _native.read_font(bytes(data))
    found = [Defect(*d) for d in defects]
    if values is None:
        first = found[0] if found else Defect(0, "not an SHX font")
        where = f"{path}: " if path else ""
        raise FontError(f"{where}{first.reason}", path, first.offset)
    if strict and found:
        where = f"{path}: " if path else ""
        raise FontError(f"{where}damaged at offset {found[0].offset}: {found[0].reason}",
                        path, found[0].offset)
    return FontFile(values, found)


def read_font(path: Union[str, "os.PathLike[str]"], *, strict: bool = False) -> FontFile:
    """Reads a font file of any of the three kinds, without drawing it.

    A damaged file still gives what could be read, with its ``defects``
    listed; with ``strict=True`` the first defect raises ``shxfont.FontError``
    instead. A file that is no SHX font at all raises ``shxfont.FontError``, a
    missing one ``FileNotFoundError``.
    """
    name = os.fsdecode(path)
    with open(path, "rb") as f:
        if os.fstat(f.fileno()).st_size > _LARGEST_FILE:
            raise FontError(f"{name}: larger than a font can be (64 MiB)", name, None)
        data = f.read()
    return read_font_bytes(data, strict=strict, path=name)
