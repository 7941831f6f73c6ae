"""SVG drawing of a layout's geometry: strokes only, drawing y pointing up."""
from __future__ import annotations

import math
from typing import Sequence

import numpy as np

from ._geometry import bezier_pieces, ellipse_point


def _num(v: float) -> str:
    # Short, exact enough for drawing units, and never "-0".
    text = format(float(v), ".10g")
    return "0" if text in ("-0", "0") else text


def _xy(p) -> str:
    # SVG's y axis points down: every y is negated.
    return f"{_num(p[0])} {_num(-p[1])}"


def _round_arc(center, radius: float, start: float, end: float) -> str:
    """A circular arc as SVG arc commands (two of them for a sweep over half
    a turn, since one SVG arc cannot be a whole turn)."""
    sweep = end - start
    pieces = 2 if sweep > math.pi else 1
    r = _num(radius)
    out = ["M" + _xy(ellipse_point(center, (radius, 0), (0, radius), start))]
    for i in range(1, pieces + 1):
        t = start + sweep * i / pieces
        end_point = ellipse_point(center, (radius, 0), (0, radius), t)
        # Counter-clockwise in drawing space is sweep-flag 0 once y is negated.
        out.append(f"A{r} {r} 0 0 0 {_xy(end_point)}")
    return "".join(out)


def _curved_arc(center, axis_x, axis_y, start: float, end: float) -> str:
    pieces = bezier_pieces(center, axis_x, axis_y, start, end)
    out = ["M" + _xy(pieces[0][0])]
    for p in pieces:
        out.append(f"C{_xy(p[1])} {_xy(p[2])} {_xy(p[3])}")
    return "".join(out)


def path_data(segments: np.ndarray, arcs: np.ndarray, circles: np.ndarray) -> str:
    """The SVG path data of the geometry."""
    parts: list[str] = []
    pen = None
    for start, end in segments:
        # A stroke that goes on from where the last one ended needs no move.
        if pen is None or not np.array_equal(start, pen):
            parts.append("M" + _xy(start))
        parts.append("L" + _xy(end))
        pen = end
    for arc in arcs:
        if arc["radius"] > 0:
            parts.append(_round_arc(arc["center"], float(arc["radius"]), float(arc["start"]),
                                    float(arc["end"])))
        else:
            parts.append(_curved_arc(arc["center"], arc["axis_x"], arc["axis_y"],
                                     float(arc["start"]), float(arc["end"])))
    for circle in circles:
        if circle["radius"] > 0:
            parts.append(_round_arc(circle["center"], float(circle["radius"]), 0.0, 2 * math.pi) + "Z")
        else:
            parts.append(_curved_arc(circle["center"], circle["axis_x"], circle["axis_y"],
                                     0.0, 2 * math.pi) + "Z")
    return "".join(parts)


def svg_document(segments: np.ndarray, arcs: np.ndarray, circles: np.ndarray,
                 bounds: Sequence[float] | None, *, stroke: str, stroke_width: float,
                 margin: float, scale: float) -> str:
    """A standalone SVG document of the geometry within ``bounds`` (xmin,
    ymin, xmax, ymax), ``scale`` pixels per drawing unit."""
    if bounds is None:
        x = y = w = h = 0.0
    else:
        pad = margin + stroke_width / 2
        x, y = bounds[0] - pad, -bounds[3] - pad
        w, h = bounds[2] - bounds[0] + 2 * pad, bounds[3] - bounds[1] + 2 * pad
    d = path_data(segments, arcs, circles)
    body = f'<path d="{d}"/>' if d else ""
    stroke = stroke.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" '
        f'width="{_num(w * scale)}" height="{_num(h * scale)}" '
        f'viewBox="{_num(x)} {_num(y)} {_num(w)} {_num(h)}">'
        f'<g fill="none" stroke="{stroke}" stroke-width="{_num(stroke_width)}" '
        'stroke-linecap="round" stroke-linejoin="round">'
        + body + "</g></svg>\n")
