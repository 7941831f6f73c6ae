"""The result of laying out text: geometry as numpy arrays, boxes, lines."""
from __future__ import annotations

from typing import TYPE_CHECKING, NamedTuple, Optional, Sequence, Tuple

import numpy as np

from . import _native
from ._geometry import ARC_DTYPE, CIRCLE_DTYPE, records
from ._paths import StrokePaths, stroke_paths
from ._plot import matplotlib_path

if TYPE_CHECKING:
    from matplotlib.path import Path

#: An axis-aligned box (xmin, ymin, xmax, ymax) in drawing units.
Box = Tuple[float, float, float, float]


def _glyph_dtype() -> np.dtype:
    layout = _native.glyph_layout()
    return np.dtype({"names": layout["names"], "offsets": layout["offsets"],
                     "formats": layout["formats"], "itemsize": layout["itemsize"]})


#: One character as drawn: ``code``, ``line`` (an index into ``lines``), the
#: ranges ``first_segment``/``segment_count``, ``first_arc``/``arc_count`` and
#: ``first_circle``/``circle_count`` of its geometry, ``missing`` (1 when the
#: font has no glyph for it), the pen ``origin`` where it starts, its
#: ``advance`` and its ``ink`` box (xmin, ymin, xmax, ymax).
GLYPH_DTYPE = _glyph_dtype()


class Line(NamedTuple):
    """One line of the text."""

    origin: Tuple[float, float]
    """Where its baseline starts (the pen before its first character)."""
    advance: float
    """The pen's travel along the baseline."""
    ink: Optional[Box]
    """The box of its geometry, or None when it draws nothing."""
    advance_box: Optional[Box]
    """The box of the rectangle from descender to cap line over the advance."""
    first_glyph: int
    glyph_count: int


class Layout:
    """Laid-out text (``Font.layout`` makes it).

    Attributes, all read-only:

    - ``segments``: float64 array of shape (N, 2, 2), each row the start and
      end point of a straight segment;
    - ``arcs``: structured array of dtype ``shxfont.ARC_DTYPE``;
    - ``circles``: structured array of dtype ``shxfont.CIRCLE_DTYPE``;
    - ``glyphs``: structured array of dtype ``shxfont.GLYPH_DTYPE``, one record per
      character drawn (overscore and underscore lines come last in a line, as
      U+0305 and U+0332);
    - ``lines``: a list of ``shxfont.Line``;
    - ``ink``: (xmin, ymin, xmax, ymax) of everything drawn, or None;
    - ``advance_box``: the lines' advance boxes together, or None;
    - ``advance``: the longest line's advance;
    - ``missing``: the characters the font has no glyph for, each once, in
      order of appearance (the font's fallback was drawn for them).
    """

    __slots__ = ("segments", "arcs", "circles", "glyphs", "lines", "ink", "advance_box",
                 "advance", "missing", "height", "_result")

    def __init__(self, native: tuple, height: float):
        segments, arcs, circles, glyphs, lines, ink, advance_box, advance, missing, result = native
        self._result = result
        self.segments: np.ndarray = segments
        self.arcs: np.ndarray = records(arcs, ARC_DTYPE)
        self.circles: np.ndarray = records(circles, CIRCLE_DTYPE)
        self.glyphs: np.ndarray = records(glyphs, GLYPH_DTYPE)
        self.lines: list[Line] = [Line(*line) for line in lines]
        self.ink: Optional[Box] = ink
        self.advance_box: Optional[Box] = advance_box
        self.advance: float = advance
        self.missing: list[str] = [chr(code) for code in missing]
        #: The cap height the text was laid out with.
        self.height: float = height

    def __repr__(self) -> str:
        return (f"<shxfont.Layout: {len(self.glyphs)} glyphs in {len(self.lines)} line(s), "
                f"{len(self.segments)} segments, {len(self.arcs)} arcs, "
                f"{len(self.circles)} circles, ink={self.ink}>")

    def glyph_geometry(self, index: int) -> tuple[np.ndarray, np.ndarray, np.ndarray]:
        """The segments, arcs and circles of the glyph at ``index`` (views)."""
        g = self.glyphs[index]
        return (self.segments[g["first_segment"]:g["first_segment"] + g["segment_count"]],
                self.arcs[g["first_arc"]:g["first_arc"] + g["arc_count"]],
                self.circles[g["first_circle"]:g["first_circle"] + g["circle_count"]])

    def to_svg(self, *, stroke: str = "black", stroke_width: Optional[float] = None,
               margin: Optional[float] = None, scale: Optional[float] = None,
               background: Optional[str] = None, title: str = "") -> str:
        """A standalone SVG document of the text, drawn as strokes, written
        by the library's SVG writer: the same bytes the C++ and C APIs and
        ``shx render`` write for the same layout.

        ``stroke_width`` and ``margin`` are in drawing units (by default a
        fifteenth and a quarter of the height); ``scale`` is pixels per
        drawing unit (by default 40 pixels per height); ``background`` fills
        the page (by default nothing does); ``title`` becomes its title.
        """
        width = self.height / 15 if stroke_width is None else float(stroke_width)
        pad = self.height / 4 if margin is None else float(margin)
        pixels = 40.0 / self.height if scale is None else float(scale)
        if width < 0 or pad < 0 or not pixels > 0:
            raise ValueError("stroke_width and margin must be >= 0 and scale > 0")
        return _native.svg_document(self._result, pad, width, pixels, "", stroke, background or "", title)

    def _repr_svg_(self) -> str:
        return self.to_svg()

    def to_path(self) -> "Path":
        """The whole text as one matplotlib ``Path`` (arcs and circles as
        cubic Bezier curves); draw it with ``matplotlib.patches.PathPatch(path,
        fill=False)``. Needs matplotlib."""
        return matplotlib_path(self.segments, self.arcs, self.circles)

    def stroke_paths(self, *, tolerance: Optional[float] = None, order: bool = False,
                     home: Sequence[float] = (0.0, 0.0), reverse: bool = True,
                     work_limit: int = _native.DEFAULT_ORDER_WORK) -> StrokePaths:
        """The text as pen-down paths for plotters, engravers and lasers:
        runs of strokes in the order the font draws them (a new path where the
        pen lifts), each a float64 array of (x, y) points, arcs and circles
        cut into chords that stay within ``tolerance`` of them (drawing units;
        by default a thousandth of the height).

        ``order=True`` rearranges the paths, and with ``reverse`` may run them
        backwards, to shorten the travel with the pen up from ``home``: a
        nearest-neighbour tour improved by 2-opt passes within ``work_limit``
        moves looked at; the travel is never longer than the font's order.
        The result's ``stats`` and ``stats_before`` give the pen-down and
        pen-up lengths and the lifts after and before ordering.
        """
        tol = self.height / 1000 if tolerance is None else float(tolerance)
        if not tol > 0:
            raise ValueError("tolerance must be above 0")
        try:
            hx, hy = (float(v) for v in home)
        except (TypeError, ValueError):
            raise TypeError(f"home must be a pair of numbers (x, y), not {home!r}") from None
        if work_limit < 0:
            raise ValueError("work_limit must be 0 or more")
        return stroke_paths(_native.stroke_paths(self._result, tol, bool(order), bool(reverse), hx, hy,
                                                 int(work_limit)))

    def glyph_paths(self) -> list["Path"]:
        """One matplotlib ``Path`` per glyph, in the order of ``glyphs``."""
        return [matplotlib_path(*self.glyph_geometry(i)) for i in range(len(self.glyphs))]
