"""Laying out text: the arrays, the boxes, justification, and the errors."""
from __future__ import annotations

import gc
import math
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import shxfont

from fontfiles import END, PEN_DOWN, PEN_UP, hostile_bulge_font, shapes_font, vector


def _rotated(points: np.ndarray, degrees: float) -> np.ndarray:
    a = math.radians(degrees)
    m = np.array([[math.cos(a), -math.sin(a)], [math.sin(a), math.cos(a)]])
    return points @ m.T


def test_geometry_comes_as_read_only_arrays_that_outlive_the_layout(linea):
    text = linea.layout("Hello\nworld", height=2.5)
    segments, glyphs = text.segments, text.glyphs
    assert segments.dtype == np.float64 and segments.shape[1:] == (2, 2)
    assert text.arcs.dtype == shxfont.ARC_DTYPE and text.circles.dtype == shxfont.CIRCLE_DTYPE
    assert glyphs.dtype == shxfont.GLYPH_DTYPE and len(glyphs) == 10
    with pytest.raises(ValueError):
        segments[0, 0, 0] = 1.0
    copy = segments.copy()
    del text, linea
    gc.collect()
    np.testing.assert_array_equal(segments, copy)
    assert list(glyphs["code"]) == [ord(c) for c in "Helloworld"]


def test_glyph_ranges_cover_the_geometry_in_order(linea):
    text = linea.layout("Ab c\nd", height=2.0)
    for first, count, total in (("first_segment", "segment_count", len(text.segments)),
                                ("first_arc", "arc_count", len(text.arcs)),
                                ("first_circle", "circle_count", len(text.circles))):
        starts, counts = text.glyphs[first], text.glyphs[count]
        assert list(starts[1:]) == list((starts + counts)[:-1])
        assert int(counts.sum()) == total
    for i, g in enumerate(text.glyphs):
        segments = text.glyph_geometry(i)[0]
        if len(segments):
            lo, hi = segments.reshape(-1, 2).min(axis=0), segments.reshape(-1, 2).max(axis=0)
            assert np.allclose([*lo, *hi], g["ink"])


def test_lines_boxes_and_advance(linea):
    text = linea.layout("AB\nABAB", height=2.0, line_spacing=1.5)
    first, second = text.lines
    assert first.origin == (0.0, 0.0)
    assert second.origin[0] == pytest.approx(0.0) and second.origin[1] == pytest.approx(-3.0)
    assert second.advance == pytest.approx(2 * first.advance)
    assert text.advance == pytest.approx(second.advance)
    assert (first.first_glyph, first.glyph_count, second.first_glyph, second.glyph_count) == (0, 2, 2, 4)
    assert text.ink[3] == pytest.approx(2.0)  # the capitals reach the height
    box = text.advance_box
    assert box[0] <= text.ink[0] and box[2] >= text.ink[2] and box[3] >= text.ink[3]
    assert linea.layout("").ink is None and linea.layout("").missing == []


def test_rotation_turns_the_text_about_the_insertion_point(linea):
    plain = linea.layout("Rotate me", height=2.5)
    turned = linea.layout("Rotate me", height=2.5, rotation=30)
    np.testing.assert_allclose(turned.segments.reshape(-1, 2),
                               _rotated(plain.segments.reshape(-1, 2), 30), atol=1e-9)
    moved = linea.layout("Rotate me", height=2.5, position=(10, -4))
    np.testing.assert_allclose(moved.segments - plain.segments,
                               np.broadcast_to([10.0, -4.0], plain.segments.shape), atol=1e-9)


@pytest.mark.parametrize("align, x_at_position, y_at_position", [
    ("left", "start", "baseline"),
    ("center", "centre", "baseline"),
    ("right", "end", "baseline"),
    ("top_left", "start", "cap"),
    ("bottom_right", "end", "descender"),
    ("middle_center", "centre", "middle"),
    ("middle", "centre", "middle"),
    ("baseline_centre", "centre", "baseline"),
])
def test_justification_puts_the_named_point_at_the_insertion_point(linea, align, x_at_position,
                                                                    y_at_position):
    position = (3.0, 7.0)
    text = linea.layout("Hxg", height=2.0, align=align, position=position)
    box = text.advance_box
    xs = {"start": box[0], "centre": (box[0] + box[2]) / 2, "end": box[2]}
    descender = box[1]
    ys = {"baseline": text.lines[0].origin[1], "cap": box[3], "descender": descender,
          "middle": (box[3] + descender) / 2}
    assert xs[x_at_position] == pytest.approx(position[0], abs=1e-9)
    assert ys[y_at_position] == pytest.approx(position[1], abs=1e-9)


@pytest.mark.parametrize("align", ["aligned", "fit"])
def test_aligned_and_fit_fill_the_baseline_between_two_points(linea, align):
    text = linea.layout("WIDE", height=1.0, align=align, position=(0, 0), end=(20, 0))
    assert text.advance_box[0] == pytest.approx(0.0, abs=1e-9)
    assert text.advance_box[2] == pytest.approx(20.0)
    cap = text.advance_box[3]
    if align == "fit":
        assert cap == pytest.approx(1.0)  # the height is kept, the width stretched
    else:
        assert cap > 1.0  # the height grows with the width


def test_missing_characters_are_listed_once_in_order(linea):
    text = linea.layout("a\u3042b\u00e9\u3042", height=1.0)
    assert text.missing == ["\u3042", "\u00e9"]
    assert list(text.glyphs["missing"]) == [0, 1, 0, 1, 1]


def test_escapes_are_read_unless_turned_off(linea):
    escaped = linea.layout("45%%d", height=1.0)
    assert list(escaped.glyphs["code"]) == [ord("4"), ord("5"), 0xB0]
    np.testing.assert_array_equal(escaped.segments, linea.layout("45\u00b0", height=1.0).segments)
    assert escaped.missing == []
    literal = linea.layout("45%%d", height=1.0, escapes=False)
    assert list(literal.glyphs["code"]) == [ord(c) for c in "45%%d"]


def test_utf8_bytes_are_accepted(linea):
    as_bytes = linea.layout("Gr\u00fc\u00dfe".encode(), height=1.0)
    np.testing.assert_array_equal(as_bytes.segments, linea.layout("Gr\u00fc\u00dfe", height=1.0).segments)


@pytest.mark.parametrize("arguments, error, message", [
    ({"align": "upper_left"}, ValueError, "unknown align"),
    ({"align": "top_fit"}, ValueError, "unknown align"),
    ({"align": "fit"}, ValueError, "needs end"),
    ({"position": (1, 2, 3)}, TypeError, "pair of numbers"),
    ({"height": 0.0}, ValueError, "height must be a positive number"),
    ({"height": float("nan")}, ValueError, "finite"),
    ({"oblique": 89.0}, ValueError, "between -85 and 85"),
    ({"work_limit": 0}, ValueError, "work_limit"),
    ({"text": b"caf\xe9"}, ValueError, "offset 3"),
    ({"text": b"a\xe0\x80\x80"}, ValueError, "over-long .* at offset 1$"),
    ({"text": b"ab\xf0\x8f\xbf\xbf"}, ValueError, "over-long .* at offset 2$"),
    ({"text": b"\xed\xa0\x80"}, ValueError, "over-long .* at offset 0$"),
    ({"text": "lone \ud800"}, ValueError, "surrogate"),
    ({"text": 42}, TypeError, "str or bytes"),
])
def test_bad_arguments_raise_clear_errors(linea, arguments, error, message):
    arguments = dict(arguments)
    text = arguments.pop("text", "Text")
    with pytest.raises(error, match=message):
        linea.layout(text, **arguments)


def test_the_work_limit_stops_a_long_text(linea):
    long_text = "W" * 2000
    with pytest.raises(shxfont.WorkLimitError, match="limit of 1000 allows.*raise work_limit"):
        linea.layout(long_text, work_limit=1000)
    assert len(linea.layout(long_text, work_limit=None).glyphs) == 2000
    assert shxfont.DEFAULT_WORK_LIMIT > 1000


_HOSTILE_LAYOUT = """
import resource, sys
import shxfont
font = shxfont.Font(sys.argv[1])
try:
    font.layout("B" * 90)
except shxfont.GeometryLimitError as e:
    print("limit:", e)
print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss // 1024)
"""


def test_a_hostile_font_stops_at_the_geometry_limit_in_bounded_memory(tmp_path):
    path = tmp_path / "bulges.shx"
    path.write_bytes(hostile_bulge_font())
    font = shxfont.Font(path)
    with pytest.raises(shxfont.GeometryLimitError, match="2000000 segments.*raise geometry_limit"):
        font.layout("B" * 11)
    assert len(font.layout("B", geometry_limit=None).arcs) > 100_000
    with pytest.raises(shxfont.GeometryLimitError):
        font.layout("B", geometry_limit=1000)
    with pytest.raises(ValueError, match="geometry_limit"):
        font.layout("B", geometry_limit=0)
    # 90 characters would hold some 18 million arcs (3 GB); the peak of a
    # process of its own stays near what the limit allows.
    run = subprocess.run([sys.executable, "-c", _HOSTILE_LAYOUT, str(path)], capture_output=True,
                         text=True, check=True)
    limit_line, peak_mb = run.stdout.splitlines()
    assert limit_line.startswith("limit:")
    assert int(peak_mb) < 400, run.stdout


@pytest.mark.parametrize("program", [
    bytes([3, 0, PEN_DOWN, vector(2, 0), END]),           # divided by 0: an infinite stroke
    bytes([3, 0, PEN_UP, vector(2, 0), END]),             # an infinite advance
    bytes([3, 0, 4, 0, PEN_DOWN, vector(2, 0), END]),     # then times 0: not a number
])
def test_a_glyph_beyond_finite_numbers_is_named_in_the_error(tmp_path, program):
    path = tmp_path / "div.shx"
    path.write_bytes(shapes_font({ord("A"): bytes([PEN_DOWN, vector(2, 4), END]), ord("D"): program}))
    font = shxfont.Font(path)
    with pytest.raises(shxfont.GlyphError, match="U\\+0044"):
        font.layout("AD")
    assert len(font.layout("AA").segments) == 2


def test_layouts_from_several_threads_match_one_thread(linea, arcs_font_path):
    fonts = [linea, shxfont.Font("serifa"), shxfont.Font(arcs_font_path)]
    jobs = [(font, f"line {i}\nC-O {i}", 15 * i) for i in range(24) for font in fonts]

    def run(job):
        font, text, rotation = job
        return font.layout(text, height=2.0, rotation=rotation).segments.copy()

    alone = [run(job) for job in jobs]
    with ThreadPoolExecutor(max_workers=8) as pool:
        together = list(pool.map(run, jobs))
    for a, b in zip(alone, together):
        np.testing.assert_array_equal(a, b)


PARAGRAPH = "All dimensions are in millimetres unless stated otherwise; break all sharp edges and burrs."


@pytest.mark.parametrize("align, last_too", [("justify", False), ("justify_all", True)])
def test_justified_lines_end_exactly_at_the_width(linea, align, last_too):
    text = linea.layout(PARAGRAPH, height=2.5, position=(3, 7), width=60, align=align)
    assert len(text.lines) >= 3
    for i, line in enumerate(text.lines):
        if i == len(text.lines) - 1 and not last_too:
            assert line.advance < 60
        else:
            assert line.advance == pytest.approx(60, abs=1e-9)
            assert line.origin[0] == pytest.approx(3, abs=1e-12)


def test_wrapped_lines_sit_by_the_alignment_and_indents(linea):
    left = linea.layout(PARAGRAPH, height=2.5, width=60, left_indent=4, first_indent=6)
    assert [round(line.origin[0], 9) for line in left.lines] == [10] + [4] * (len(left.lines) - 1)
    assert all(line.advance <= 56 + 1e-9 for line in left.lines)
    # Centred: the frame is centred on the insertion point, each line in it.
    centred = linea.layout(PARAGRAPH, height=2.5, width=60, align="center")
    for line in centred.lines:
        assert line.origin[0] + line.advance / 2 == pytest.approx(0, abs=1e-9)
    spaced = linea.layout("one\ntwo", height=2.5, width=60, line_distance=5, space_before=1)
    assert [line.origin[1] for line in spaced.lines] == pytest.approx([0, -6])


def test_no_width_lays_out_as_before(linea):
    plain = linea.layout("two\nlines", height=2.5, align="center")
    again = linea.layout("two\nlines", height=2.5, align="center", width=0)
    np.testing.assert_array_equal(plain.segments, again.segments)


@pytest.mark.parametrize("arguments, message", [
    (dict(width=-1), "width"),
    (dict(width=math.nan), "finite"),
    (dict(width=30, left_indent=2, first_indent=-3), "indent"),
    (dict(width=30, align="justify_sideways"), "unknown align"),
    (dict(width=30, align="fit", end=(40, 0)), "aligned and fit"),
])
def test_bad_paragraph_values_raise_clear_errors(linea, arguments, message):
    with pytest.raises(ValueError, match=message):
        linea.layout("ab cd", **arguments)


def test_a_tolerance_stack_sits_after_its_number(linea):
    text = linea.layout("%%c25\ufffc H7", height=2.5,
                        stacks=[{"upper": "+0.1", "lower": "-0.2", "kind": "tolerance"}])
    codes = "".join(chr(c) for c in text.glyphs["code"])
    assert codes == "\u220525+0.1-0.2 H7"
    upper, lower = text.glyphs[3:7], text.glyphs[7:11]
    assert upper["origin"][0][1] == pytest.approx(0.6 * 2.5)
    assert lower["origin"][0][1] == pytest.approx(-0.3 * 2.5)
    assert text.glyphs[10]["advance"] == pytest.approx(0.7 * text.glyphs[1]["advance"])
    fraction = linea.layout("1\ufffc", stacks=[("1", "2")])
    assert fraction.glyphs[-1]["code"] == 0x2015
    with pytest.raises(ValueError, match="stack kind"):
        linea.layout("1\ufffc", stacks=[("1", "2", "sideways")])
