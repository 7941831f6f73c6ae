"""Pen paths from Python: the polylines cover the layout, ordering shortens
the travel, and the arcs stay within the tolerance."""
from __future__ import annotations

import math

import numpy as np
import pytest

import shxfont


def _length(polylines) -> float:
    return sum(float(np.hypot(*np.diff(p, axis=0).T).sum()) for p in polylines)


def test_paths_cover_the_segments_in_drawing_order(linea):
    text = linea.layout("Plot 42\nsecond line", height=5.0, rotation=15)
    paths = text.stroke_paths()
    assert all(p.dtype == np.float64 and p.ndim == 2 and p.shape[1] == 2 for p in paths.polylines)
    assert len(paths.polylines) == len(paths.glyphs) == paths.stats.paths
    assert paths.stats.lifts == paths.stats.paths - 1
    # The first path starts where the first segment does; every segment's
    # length is drawn once.
    np.testing.assert_allclose(paths.polylines[0][0], text.segments[0][0], atol=1e-12)
    drawn = float(np.hypot(*(text.segments[:, 1] - text.segments[:, 0]).T).sum())
    assert paths.stats.pen_down == pytest.approx(drawn, rel=1e-9)
    assert _length(paths.polylines) == pytest.approx(drawn, rel=1e-9)
    assert set(paths.glyphs) <= set(range(len(text.glyphs)))


def test_ordering_shortens_the_travel_and_keeps_the_strokes(linea):
    text = linea.layout("The quick brown fox jumps\nover the lazy dog", height=5.0)
    plain = text.stroke_paths()
    ordered = text.stroke_paths(order=True)
    assert ordered.stats_before == plain.stats
    assert ordered.stats.pen_up < plain.stats.pen_up
    assert ordered.stats.pen_down == pytest.approx(plain.stats.pen_down, rel=1e-9)
    assert sorted(map(len, ordered.polylines)) == sorted(map(len, plain.polylines))
    # The ends of the ordered paths are the ends of the drawn ones, some turned round.
    ends = {tuple(np.round(np.r_[p[0], p[-1]], 9)) for p in plain.polylines}
    for p in ordered.polylines:
        assert (tuple(np.round(np.r_[p[0], p[-1]], 9)) in ends
                or tuple(np.round(np.r_[p[-1], p[0]], 9)) in ends)
    fixed = text.stroke_paths(order=True, reverse=False, home=(100, 0))
    assert fixed.stats.pen_down == pytest.approx(plain.stats.pen_down, rel=1e-9)


@pytest.fixture
def arc_font(arcs_font_path) -> shxfont.Font:
    return shxfont.Font(arcs_font_path)


def test_arcs_are_flattened_within_the_tolerance(arc_font):
    text = arc_font.layout("C-O", height=10.0)
    assert len(text.arcs) + len(text.circles) > 0
    for tol in (0.1, 0.001):
        paths = text.stroke_paths(tolerance=tol)
        points = np.concatenate(paths.polylines)
        # Every point on a chord lies within tol of some arc, circle or segment.
        mids = np.concatenate([(p[1:] + p[:-1]) / 2 for p in paths.polylines if len(p) > 1])
        centres = np.r_[text.arcs["center"], text.circles["center"]]
        radii = np.r_[text.arcs["radius"], text.circles["radius"]]
        near_curve = np.min(np.abs(np.hypot(*(mids[:, None, :] - centres[None]).transpose(2, 0, 1)) - radii),
                            axis=1)
        seg = text.segments
        d = seg[:, 1] - seg[:, 0]
        t = np.clip(((mids[:, None] - seg[None, :, 0]) * d[None]).sum(-1) / (d * d).sum(-1)[None], 0, 1)
        near_line = np.min(np.hypot(*(mids[:, None] - seg[None, :, 0] - t[..., None] * d[None]).transpose(2, 0, 1)),
                           axis=1)
        assert np.all(np.minimum(near_curve, near_line) <= tol * (1 + 1e-9))
        assert len(points) > 0
    assert len(text.stroke_paths(tolerance=0.001).polylines[0]) >= len(text.stroke_paths(tolerance=0.1).polylines[0])


@pytest.mark.parametrize("kwargs, error", [
    ({"tolerance": 0}, ValueError),
    ({"tolerance": -1}, ValueError),
    ({"home": (1,)}, TypeError),
    ({"work_limit": -1}, ValueError),
])
def test_bad_arguments_raise(linea, kwargs, error):
    with pytest.raises(error):
        linea.layout("A").stroke_paths(**kwargs)


def test_an_empty_text_has_no_paths(linea):
    paths = linea.layout("").stroke_paths(order=True)
    assert paths.polylines == [] and len(paths.glyphs) == 0
    assert paths.stats == shxfont.PenStats(0.0, 0.0, 0, 0)
    assert math.isfinite(paths.stats_before.pen_up)
