"""SVG drawing of a layout's geometry: strokes only, y pointing up."""
from __future__ import annotations

import math

import numpy as np

from ._geometry import arc_points, arc_sweeps, geometry_bounds


def _num(v: float) -> str:
    # Short, exact enough for drawing units, and never "-0".
    text = format(float(v), ".10g")
    return "0" if text in ("-0", "0") else text


def _move(p: np.ndarray) -> str:
    return f"M{_num(p[0])} {_num(-p[1])}"


def _arc_to(end: np.ndarray, radius: float, sweep: float) -> str:
    r = _num(radius)
    large = 1 if sweep > math.pi else 0
    # SVG's y axis points down, so counter-clockwise becomes sweep-flag 0.
    return f"A{r} {r} 0 {large} 0 {_num(end[0])} {_num(-end[1])}"


def svg_document(segments: np.ndarray, arcs: np.ndarray, circles: np.ndarray, *,
                 stroke: str, stroke_width: float, margin: float, scale: float) -> str:
    """A standalone SVG document of the geometry, ``scale`` pixels per unit."""
    parts: list[str] = []
    pen = None
    for start, end in segments:
        # A stroke that goes on from where the last one ended needs no move.
        if pen is None or not np.array_equal(start, pen):
            parts.append(_move(start))
        parts.append(f"L{_num(end[0])} {_num(-end[1])}")
        pen = end
    if len(arcs):
        sweeps = arc_sweeps(arcs)
        starts = arc_points(arcs, arcs["start"])
        # A whole turn cannot be one SVG arc: split it in two halves.
        halfway = arc_points(arcs, arcs["start"] + sweeps / 2)
        ends = arc_points(arcs, arcs["start"] + sweeps)
        for i in range(len(arcs)):
            r, sweep = float(arcs["radius"][i]), float(sweeps[i])
            parts.append(_move(starts[i]))
            if sweep > math.pi * 1.5:
                parts.append(_arc_to(halfway[i], r, sweep / 2))
                parts.append(_arc_to(ends[i], r, sweep / 2))
            else:
                parts.append(_arc_to(ends[i], r, sweep))
    shapes = []
    if parts:
        shapes.append(f'<path d="{"".join(parts)}"/>')
    for (cx, cy), r in zip(circles["center"], circles["radius"]):
        shapes.append(f'<circle cx="{_num(cx)}" cy="{_num(-cy)}" r="{_num(r)}"/>')

    bounds = geometry_bounds(segments, arcs, circles)
    if bounds is None:
        x, y, w, h = 0.0, 0.0, 0.0, 0.0
    else:
        pad = margin + stroke_width / 2
        x, y = bounds[0] - pad, -bounds[3] - pad
        w, h = bounds[2] - bounds[0] + 2 * pad, bounds[3] - bounds[1] + 2 * pad
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        f'width="{_num(w * scale)}" height="{_num(h * scale)}" '
        f'viewBox="{_num(x)} {_num(y)} {_num(w)} {_num(h)}">'
        f'<g fill="none" stroke="{stroke}" stroke-width="{_num(stroke_width)}" '
        'stroke-linecap="round" stroke-linejoin="round">'
        + "".join(shapes) + "</g></svg>\n")
