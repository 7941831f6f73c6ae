"""The plugin as a vpype user meets it: the shxtext command run by vpype
itself, its lines read back from the SVG vpype writes, and its HPGL."""
from __future__ import annotations

import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

import numpy as np
import pytest

import shxfont
import vpype as vp
from vpype_shxfont import text_lines

# The vpype command installed beside this Python, as a user runs it.
VPYPE = [str(Path(sys.executable).with_name("vpype"))]
MIXED = "Grüße, Ωμέγα 25%%d\nÅngström ±0.1"


def run(*args: str) -> subprocess.CompletedProcess:
    return subprocess.run([*VPYPE, *args], capture_output=True, text=True, timeout=120)


def svg_lines(path: Path) -> list[np.ndarray]:
    """The lines of an SVG that vpype wrote, in its order: polylines,
    polygons (closed lines, the first point repeated at the end) and lines."""
    number = r"-?\d+(?:\.\d+)?(?:e-?\d+)?"
    lines = []
    for el in ET.parse(path).getroot().iter():
        tag = el.tag.rsplit("}", 1)[-1]
        if tag in ("polyline", "polygon"):
            points = np.array([float(v) for v in re.findall(number, el.get("points", ""))]).reshape(-1, 2)
            lines.append(np.r_[points, points[:1]] if tag == "polygon" else points)
        elif tag == "line":
            lines.append(np.array([[float(el.get("x1")), float(el.get("y1"))],
                                   [float(el.get("x2")), float(el.get("y2"))]]))
    return lines


def pen_up(lines) -> float:
    return sum(float(np.hypot(*(b[0] - a[-1]))) for a, b in zip(lines, lines[1:]))


def test_the_command_draws_the_layout_in_vpypes_frame(tmp_path):
    out = tmp_path / "out.svg"
    r = run("shxtext", "-f", "scripta", "-s", "10mm", "-p", "20mm", "30mm", MIXED, "write", str(out))
    assert r.returncode == 0, r.stderr
    drawn = svg_lines(out)
    expected = shxfont.Font("scripta").layout(MIXED, height=10 * 96 / 25.4).stroke_paths(tolerance=0.05 * 96 / 25.4)
    assert len(drawn) == len(expected.polylines)
    # vpype crops the page to the drawing: compare from the drawings' corners.
    flipped = [np.c_[p[:, 0], -p[:, 1]] for p in expected.polylines]
    got_corner = np.concatenate(drawn).min(axis=0)
    want_corner = np.concatenate(flipped).min(axis=0)
    for got, want in zip(drawn, flipped):
        np.testing.assert_allclose(got - got_corner, want - want_corner, atol=1e-3)


def test_linesort_and_our_order_against_each_other(tmp_path):
    """The pen-up travel of vpype's linesort on the plugin's lines, and of
    the library's own ordering of the same paths."""
    out = tmp_path / "sorted.svg"
    r = run("shxtext", "-f", "linea", "-s", "8mm", MIXED * 3, "linesort", "write", str(out))
    assert r.returncode == 0, r.stderr
    sorted_by_vpype = pen_up(svg_lines(out))
    ours = shxfont.Font("linea").layout(MIXED * 3, height=8 * 96 / 25.4).stroke_paths(order=True)
    mine = pen_up(ours.polylines)
    print(f"pen-up travel: vpype linesort {sorted_by_vpype:.1f} px, shxfont order {mine:.1f} px, "
          f"drawing order {ours.stats_before.pen_up:.1f} px")
    assert mine <= sorted_by_vpype * 1.001


def test_hpgl_through_vpype(tmp_path):
    out = tmp_path / "out.hpgl"
    r = run("shxtext", "-f", "linea", "-b", "nippa1", "-s", "10mm", "-p", "20mm", "50mm", "日本語 ABC", "linesort",
            "write", "--device", "hp7475a", "--page-size", "a4", "--landscape", str(out))
    assert r.returncode == 0, r.stderr
    hpgl = out.read_text()
    assert hpgl.startswith("IN;") and "PD" in hpgl
    lines = text_lines("日本語 ABC", font="linea", big_font="nippa1", size=10 * 96 / 25.4)
    assert hpgl.count("PU") >= len(lines)


def test_wrapped_and_justified_text(tmp_path):
    out = tmp_path / "wrapped.svg"
    words = "The quick brown fox jumps over the lazy dog " * 3
    r = run("shxtext", "-f", "linea", "-s", "5mm", "-w", "80mm", "-a", "justify", words, "write", str(out))
    assert r.returncode == 0, r.stderr
    drawn = np.concatenate(svg_lines(out))
    width = 80 * 96 / 25.4
    expected = shxfont.Font("linea").layout(words, height=5 * 96 / 25.4, width=width, align="justify")
    assert len(expected.lines) > 2
    assert np.ptp(drawn[:, 0]) == pytest.approx(expected.ink[2] - expected.ink[0], abs=0.01)
    assert np.ptp(drawn[:, 0]) <= width + 1e-6


@pytest.mark.parametrize("args, says", [
    (["-f", "nosuchfont", "A"], "nosuchfont"),
    (["-s", "0", "A"], "--size"),
    (["-t", "0", "A"], "--tolerance"),
    (["-w", "0", "A"], "--wrap"),
])
def test_bad_options_fail_with_one_message(args, says):
    r = run("shxtext", *args)
    assert r.returncode != 0
    assert says in r.stderr
    assert "Traceback" not in r.stderr


def test_text_lines_gives_a_line_collection():
    lines = text_lines("Hi", size=10)
    assert isinstance(lines, vp.LineCollection) and len(lines) > 0
