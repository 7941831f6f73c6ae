"""matplotlib paths of a layout's geometry."""
from __future__ import annotations

import math
from typing import TYPE_CHECKING

import numpy as np

from ._geometry import arc_sweeps

if TYPE_CHECKING:
    from matplotlib.path import Path


def matplotlib_path(segments: np.ndarray, arcs: np.ndarray, circles: np.ndarray) -> "Path":
    """One compound path: a move and a line per segment, arcs and circles as
    the cubic Bezier curves matplotlib draws them with."""
    from matplotlib.path import Path

    pieces = []
    if len(segments):
        vertices = segments.reshape(-1, 2)
        codes = np.tile(np.array([Path.MOVETO, Path.LINETO], dtype=Path.code_type),
                        len(segments))
        pieces.append(Path(vertices, codes))
    if len(arcs):
        sweeps = arc_sweeps(arcs)
        for (cx, cy), r, start, sweep in zip(arcs["center"], arcs["radius"],
                                             arcs["start"], sweeps):
            theta1 = math.degrees(start)
            unit = Path.arc(theta1, theta1 + math.degrees(sweep))
            pieces.append(Path(unit.vertices * r + (cx, cy), unit.codes))
    for (cx, cy), r in zip(circles["center"], circles["radius"]):
        pieces.append(Path.circle((cx, cy), r))
    if not pieces:
        return Path(np.empty((0, 2)))
    return Path.make_compound_path(*pieces)
