"""The exceptions of the shx package."""
from __future__ import annotations


class Error(Exception):
    """Base class of the errors shx raises itself."""


class FontError(Error):
    """A font file that cannot be used: not an SHX font, damaged, or a big
    font given as the normal font. ``reason`` says why, ``path`` names the
    file and ``offset`` is the byte offset of the damage where one is known."""

    def __init__(self, reason: str, path: str | None = None, offset: int | None = None):
        super().__init__(f"{path}: {reason}" if path else reason)
        self.reason = reason
        self.path = path
        self.offset = offset


class WorkLimitError(Error):
    """A layout that needed more work than its ``work_limit`` allows (a
    hostile font can make each character very costly)."""
