"""Array layouts of a layout's geometry, and the bounds of that geometry."""
from __future__ import annotations

import numpy as np

#: One circular arc, counter-clockwise from ``start`` to ``end`` (radians).
ARC_DTYPE = np.dtype([("center", "<f8", (2,)), ("radius", "<f8"),
                      ("start", "<f8"), ("end", "<f8")])
#: One full circle.
CIRCLE_DTYPE = np.dtype([("center", "<f8", (2,)), ("radius", "<f8")])

def arc_sweeps(arcs: np.ndarray) -> np.ndarray:
    """Counter-clockwise sweep of each arc, in (0, 2*pi]."""
    sweep = np.mod(arcs["end"] - arcs["start"], 2 * np.pi)
    return np.where(sweep <= 0.0, 2 * np.pi, sweep)


def arc_points(arcs: np.ndarray, angles: np.ndarray) -> np.ndarray:
    """Points on each arc's circle at the given angles (one per arc)."""
    return arcs["center"] + arcs["radius"][:, None] * np.stack(
        [np.cos(angles), np.sin(angles)], axis=-1)


def geometry_bounds(segments: np.ndarray, arcs: np.ndarray,
                    circles: np.ndarray) -> tuple[float, float, float, float] | None:
    """Tight (xmin, ymin, xmax, ymax) of the drawn geometry, or None when
    nothing is drawn. Arcs count their end points and every axis extreme
    their sweep passes."""
    points = [segments.reshape(-1, 2)]
    if len(circles):
        r = circles["radius"][:, None]
        points += [circles["center"] - r, circles["center"] + r]
    if len(arcs):
        sweeps = arc_sweeps(arcs)
        points += [arc_points(arcs, arcs["start"]),
                   arc_points(arcs, arcs["start"] + sweeps)]
        for quarter in range(4):
            axis = quarter * np.pi / 2
            # Distance, counter-clockwise, from the start to this axis angle.
            reach = np.mod(axis - arcs["start"], 2 * np.pi)
            inside = reach <= sweeps
            if inside.any():
                points.append(arc_points(arcs[inside], np.full(inside.sum(), axis)))
    allpoints = np.concatenate(points) if points else np.empty((0, 2))
    if len(allpoints) == 0:
        return None
    lo = allpoints.min(axis=0)
    hi = allpoints.max(axis=0)
    return (float(lo[0]), float(lo[1]), float(hi[0]), float(hi[1]))
