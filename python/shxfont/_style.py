"""Justification names, as drafting hosts spell them, and their numbers."""
from __future__ import annotations

# The library's numbers for the horizontal and vertical justifications.
_HORIZONTAL = {"left": 0, "center": 1, "centre": 1, "right": 2,
               "aligned": 3, "middle": 4, "fit": 5}
_VERTICAL = {"baseline": 0, "bottom": 1, "middle": 2, "top": 3}
# Only these three may be combined with a vertical justification; aligned,
# middle and fit stand alone.
_COMBINABLE = ("left", "center", "centre", "right")

# How the lines of a paragraph sit across its width: the library's
# paragraph alignments, reached by these names and by center and right.
_PARAGRAPH = {"justify": 3, "justify_all": 4}
_LINES = {"center": 1, "centre": 1, "right": 2}

ALIGNMENTS = tuple(
    list(_HORIZONTAL) + list(_PARAGRAPH)
    + [f"{v}_{h}" for v in _VERTICAL for h in _COMBINABLE + tuple(_PARAGRAPH)])


def parse_align(align: str) -> tuple[int, int]:
    """(horizontal, vertical) numbers of a justification such as ``"left"``,
    ``"fit"`` or ``"middle_center"`` (vertical first, then horizontal)."""
    halign, valign, _ = parse_paragraph_align(align, wrapped=False)
    return halign, valign


def parse_paragraph_align(align: str, wrapped: bool) -> tuple[int, int, int]:
    """(horizontal, vertical, paragraph) numbers of a justification. The
    paragraph alignments ``"justify"`` and ``"justify_all"`` leave the block
    at the left; with ``wrapped`` (a width given) center and right also set
    how each line sits in the width, as the block sits about the point."""
    if not isinstance(align, str):
        raise TypeError(f"align must be a str, not {type(align).__name__}")
    key = align.strip().lower().replace("-", "_").replace(" ", "_")
    if key.endswith("justify_all") or key.endswith("justify"):
        horizontal = "justify_all" if key.endswith("justify_all") else "justify"
        vertical = key[:-len(horizontal)].rstrip("_") or "baseline"
        if vertical in _VERTICAL:
            return 0, _VERTICAL[vertical], _PARAGRAPH[horizontal]
    elif key in _HORIZONTAL:
        return _HORIZONTAL[key], 0, _LINES.get(key, 0) if wrapped else 0
    else:
        vertical, _, horizontal = key.partition("_")
        if vertical in _VERTICAL and horizontal in _COMBINABLE:
            return (_HORIZONTAL[horizontal], _VERTICAL[vertical],
                    _LINES.get(horizontal, 0) if wrapped else 0)
    raise ValueError(
        f"unknown align {align!r}: use left, center, right, aligned, middle, fit, justify or "
        "justify_all, or a vertical and a horizontal justification such as top_left or "
        "middle_center (vertical: baseline, bottom, middle, top)")
