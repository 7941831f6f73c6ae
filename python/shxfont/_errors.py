"""The exceptions of the shxfont package, and the one place that picks them."""
from __future__ import annotations

import errno
import os

# The library's error codes (stable numbers, shared with the C API).
_NOT_FOUND, _NOT_READABLE, _NOT_SHX, _DAMAGED, _WRONG_KIND, _NEEDS_NORMAL_FONT = 1, 2, 3, 4, 5, 6
_INVALID_ARGUMENT, _INVALID_TEXT, _WORK_LIMIT, _OUT_OF_MEMORY = 7, 8, 9, 10
_GEOMETRY_LIMIT, _NOT_FINITE = 11, 12


class Error(Exception):
    """Base class of the errors shxfont raises of its own."""


class FontError(Error):
    """A font file that cannot be used: not an SHX font, damaged, of the
    wrong kind for its place (a shapes font given as the big font), or a big
    font given without a normal font.

    ``path`` names the file where it is known, ``offset`` is the byte offset
    of the damage where one is known (else ``None``).
    """

    def __init__(self, message: str, path: str | None = None, offset: int | None = None):
        super().__init__(message)
        self.path = path
        self.offset = offset


class WorkLimitError(Error):
    """A layout that needed more work than its ``work_limit`` allows: a
    hostile font can make each character very costly to draw."""


class GeometryLimitError(Error):
    """A layout that would hold more segments, arcs and circles than its
    ``geometry_limit`` allows: a hostile font can make each character draw
    thousands of them."""


class GlyphError(Error):
    """A glyph that cannot be placed: it reaches beyond finite numbers (it
    divides its lengths by 0). The message names its character."""


def _missing_file(path: str | None, big: str | None) -> str | None:
    for candidate in (path, big):
        if candidate is not None and not os.path.lexists(candidate):
            return candidate
    return path


def raise_error(code: int, message: str, offset: int | None,
                path: bytes | None, big: bytes | None) -> None:
    """Raises the exception for a failed library call (called by the native
    module; ``path`` and ``big`` are the files the call opened)."""
    normal = os.fsdecode(path) if path is not None else None
    big_font = os.fsdecode(big) if big is not None else None
    if code == _NOT_FOUND:
        if normal is None:  # a font asked for by name
            raise FileNotFoundError(errno.ENOENT, message)
        raise FileNotFoundError(errno.ENOENT, "no such font file", _missing_file(normal, big_font))
    if code == _NOT_READABLE:
        raise OSError(message)
    if code in (_NOT_SHX, _DAMAGED, _WRONG_KIND, _NEEDS_NORMAL_FONT):
        # The message starts with the file it is about.
        # (a name that is not UTF-8 reads there with replacement characters).
        big_in_message = big.decode("utf-8", "replace") if big is not None else None
        at_fault = big_font if big_in_message and message.startswith(big_in_message) else normal
        raise FontError(message, at_fault, offset)
    if code == _WORK_LIMIT:
        raise WorkLimitError(message.replace("the work limit", "work_limit"))
    if code == _GEOMETRY_LIMIT:
        raise GeometryLimitError(message.replace("the geometry limit", "geometry_limit"))
    if code == _NOT_FINITE:
        raise GlyphError(message)
    if code == _OUT_OF_MEMORY:
        raise MemoryError(message)
    if code in (_INVALID_ARGUMENT, _INVALID_TEXT):
        raise ValueError(message)
    raise Error(message)
