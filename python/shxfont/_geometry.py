"""Array layouts of a layout's geometry, and arcs as cubic Bezier curves."""
from __future__ import annotations

import math

import numpy as np

#: One arc: the points ``center + axis_x*cos(t) + axis_y*sin(t)`` for ``t``
#: from ``start`` to ``end`` (radians, ``start < end``). While the text keeps
#: circles round, ``radius`` is the radius and the axes are ``(radius, 0)`` and
#: ``(0, radius)``; a slanted or squeezed text gives ellipse arcs, with
#: ``radius`` 0.
ARC_DTYPE = np.dtype([("center", "=f8", (2,)), ("radius", "=f8"), ("start", "=f8"),
                      ("end", "=f8"), ("axis_x", "=f8", (2,)), ("axis_y", "=f8", (2,))])
#: One full circle, or an ellipse when ``radius`` is 0 (axes as in ARC_DTYPE).
CIRCLE_DTYPE = np.dtype([("center", "=f8", (2,)), ("radius", "=f8"),
                         ("axis_x", "=f8", (2,)), ("axis_y", "=f8", (2,))])

def records(flat: np.ndarray, dtype: np.dtype) -> np.ndarray:
    """The rows of a C-contiguous 2-D array of doubles (or bytes) seen as
    records of ``dtype``, without a copy."""
    return flat.view(dtype).reshape(len(flat))


def ellipse_point(center, axis_x, axis_y, t: float) -> np.ndarray:
    return np.asarray(center) + np.asarray(axis_x) * math.cos(t) + np.asarray(axis_y) * math.sin(t)


def bezier_pieces(center, axis_x, axis_y, start: float, end: float) -> list[np.ndarray]:
    """The arc from ``start`` to ``end`` as cubic Bezier curves, each a 4x2
    array of control points (start, two handles, end). A curve spans at most
    a quarter turn, where the cubic stays within 0.03 % of the radius; an
    affine image of a circle's curves is the same image of the ellipse."""
    center, axis_x, axis_y = (np.asarray(v, dtype=float) for v in (center, axis_x, axis_y))
    sweep = end - start
    count = max(1, math.ceil(sweep / (math.pi / 2) - 1e-9))
    step = sweep / count
    handle = 4.0 / 3.0 * math.tan(step / 4)
    pieces = []
    for i in range(count):
        a = start + i * step
        b = a + step
        unit = np.array([
            [math.cos(a), math.sin(a)],
            [math.cos(a) - handle * math.sin(a), math.sin(a) + handle * math.cos(a)],
            [math.cos(b) + handle * math.sin(b), math.sin(b) - handle * math.cos(b)],
            [math.cos(b), math.sin(b)],
        ])
        pieces.append(center + unit[:, :1] * axis_x + unit[:, 1:] * axis_y)
    return pieces
