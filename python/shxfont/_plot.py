"""matplotlib paths of a layout's geometry."""
from __future__ import annotations

import math
from typing import TYPE_CHECKING

import numpy as np

from ._geometry import bezier_pieces

if TYPE_CHECKING:
    from matplotlib.path import Path


def _import_path():
    try:
        from matplotlib.path import Path
    except ImportError as error:  # pragma: no cover - depends on the environment
        raise ImportError("matplotlib paths need matplotlib: pip install 'shxfont[matplotlib]'") from error
    return Path


def matplotlib_path(segments: np.ndarray, arcs: np.ndarray, circles: np.ndarray) -> "Path":
    """One compound path: a move and a line per segment, arcs and circles as
    cubic Bezier curves (the curves matplotlib itself draws circles with)."""
    Path = _import_path()
    vertices: list[np.ndarray] = []
    codes: list[np.ndarray] = []
    if len(segments):
        vertices.append(segments.reshape(-1, 2))
        codes.append(np.tile(np.array([Path.MOVETO, Path.LINETO], dtype=Path.code_type),
                             len(segments)))
    curves = [(a["center"], a["axis_x"], a["axis_y"], float(a["start"]), float(a["end"]))
              for a in arcs]
    curves += [(c["center"], c["axis_x"], c["axis_y"], 0.0, 2 * math.pi) for c in circles]
    for center, axis_x, axis_y, start, end in curves:
        pieces = bezier_pieces(center, axis_x, axis_y, start, end)
        vertices.append(np.concatenate([pieces[0][:1]] + [p[1:] for p in pieces]))
        codes.append(np.array([Path.MOVETO] + [Path.CURVE4] * (3 * len(pieces)),
                              dtype=Path.code_type))
    if not vertices:
        return Path(np.empty((0, 2)))
    return Path(np.concatenate(vertices), np.concatenate(codes))
