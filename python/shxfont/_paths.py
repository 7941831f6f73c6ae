"""Pen paths: a layout as a plotter, an engraver or a laser draws it."""
from __future__ import annotations

from typing import NamedTuple

import numpy as np


class PenStats(NamedTuple):
    """Travel of a drawing, in drawing units: with the pen down, with the pen
    up (from the home point to the first path and between paths), the lifts
    between paths and the number of paths."""

    pen_down: float
    pen_up: float
    lifts: int
    paths: int


class StrokePaths(NamedTuple):
    """A layout's pen-down paths (``Layout.stroke_paths`` makes them).

    - ``polylines``: one float64 array of shape (N, 2) a path, in the order
      to draw them, arcs cut into chords within the tolerance asked;
    - ``glyphs``: for each path the index of the glyph (in ``Layout.glyphs``)
      it belongs to;
    - ``stats``: the travel in the order given;
    - ``stats_before``: the travel in the order the font drew the paths.
    """

    polylines: list[np.ndarray]
    glyphs: np.ndarray
    stats: PenStats
    stats_before: PenStats


def stroke_paths(native_paths: tuple) -> StrokePaths:
    points, offsets, glyphs, before, after = native_paths
    polylines = [points[offsets[i]:offsets[i + 1]] for i in range(len(glyphs))]
    return StrokePaths(polylines, glyphs, PenStats(*after), PenStats(*before))
