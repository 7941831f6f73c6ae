"""Justification names, as drafting hosts spell them, and their numbers."""
from __future__ import annotations

# The library's numbers for the horizontal and vertical justifications.
_HORIZONTAL = {"left": 0, "center": 1, "centre": 1, "right": 2,
               "aligned": 3, "middle": 4, "fit": 5}
_VERTICAL = {"baseline": 0, "bottom": 1, "middle": 2, "top": 3}
# Only these three may be combined with a vertical justification; aligned,
# middle and fit stand alone.
_COMBINABLE = ("left", "center", "centre", "right")

ALIGNMENTS = tuple(
    list(_HORIZONTAL)
    + [f"{v}_{h}" for v in _VERTICAL for h in _COMBINABLE])


def parse_align(align: str) -> tuple[int, int]:
    """(horizontal, vertical) numbers of a justification such as ``"left"``,
    ``"fit"`` or ``"middle_center"`` (vertical first, then horizontal)."""
    if not isinstance(align, str):
        raise TypeError(f"align must be a str, not {type(align).__name__}")
    key = align.strip().lower().replace("-", "_").replace(" ", "_")
    if key in _HORIZONTAL:
        return _HORIZONTAL[key], 0
    vertical, _, horizontal = key.partition("_")
    if vertical in _VERTICAL and horizontal in _COMBINABLE:
        return _HORIZONTAL[horizontal], _VERTICAL[vertical]
    raise ValueError(
        f"unknown align {align!r}: use left, center, right, aligned, middle or fit, "
        "or a vertical and a horizontal justification such as top_left or middle_center "
        "(vertical: baseline, bottom, middle, top)")
