"""The scenarios every language's tests share: the same text, the same style,
the same geometry as the C++ and C hosts get."""
from __future__ import annotations

from pathlib import Path

import numpy as np

import shxfont

GOLDEN_DIR = Path(__file__).resolve().parents[2] / "tests" / "text" / "golden"
GOLDEN = GOLDEN_DIR / "centred_rotated.txt"
PARAGRAPH_GOLDEN = GOLDEN_DIR / "paragraph_justified.txt"


def _read(path: Path = GOLDEN) -> tuple[dict, list[str], list[tuple[str, list[float]]]]:
    scenario: dict = {}
    lines: list[str] = []
    records: list[tuple[str, list[float]]] = []
    for row in path.read_text(encoding="utf-8").splitlines():
        key, _, rest = row.partition(" ")
        if key == "line":
            lines.append(rest)
        elif key in ("font", "big", "halign", "valign", "align"):
            scenario[key] = rest
        elif key in ("height", "rotation", "position", "width"):
            scenario[key] = [float(v) for v in rest.split()]
        elif key:
            records.append((key, [float(v) for v in rest.split()]))
    return scenario, lines, records


def _records(text: shxfont.Layout) -> list[tuple[str, list[float]]]:
    out = [("segment", list(s.reshape(-1))) for s in text.segments]
    out += [("arc", [*a["center"], a["radius"], a["start"], a["end"], *a["axis_x"], *a["axis_y"]])
            for a in text.arcs]
    out += [("circle", [*c["center"], c["radius"], *c["axis_x"], *c["axis_y"]])
            for c in text.circles]
    fields = ("code", "line", "first_segment", "segment_count", "first_arc", "arc_count",
              "first_circle", "circle_count", "missing")
    out += [("glyph", [float(g[f]) for f in fields]) for g in text.glyphs]
    out += [("ink", list(text.ink)), ("advance_box", list(text.advance_box)),
            ("advance", [text.advance])]
    return out


def _laid_out(scenario: dict, lines: list[str]) -> shxfont.Layout:
    (height,), (rotation,) = scenario["height"], scenario["rotation"]
    return shxfont.Font(scenario["font"]).layout(
        "\n".join(lines), height=height, rotation=rotation,
        align=f"{scenario['valign']}_{scenario['halign']}", position=scenario["position"])


def test_the_shared_scenario_writes_the_committed_svg():
    # The library's one SVG writer: shx render, the C++ and the C API write
    # these bytes for the scenario too (tests/tools/svg_writer_test.cpp).
    scenario, lines, _ = _read()
    svg = _laid_out(scenario, lines).to_svg(margin=0.5, stroke_width=0.2, scale=10, stroke="#000000",
                                             title="\n".join(lines))
    assert svg == GOLDEN.with_suffix(".svg").read_bytes().decode("utf-8")


def test_the_shared_scenario_gives_the_golden_geometry():
    scenario, lines, expected = _read()
    assert any("\u00b0" in line for line in lines) and len(lines) == 2
    _expect_records(_records(_laid_out(scenario, lines)), expected)


def _expect_records(got: list, expected: list) -> None:
    assert [kind for kind, _ in got] == [kind for kind, _ in expected]
    for (kind, values), (_, wanted) in zip(got, expected):
        np.testing.assert_allclose(values, wanted, rtol=0, atol=1e-9, err_msg=kind)


def test_the_shared_paragraph_gives_the_golden_geometry():
    scenario, lines, expected = _read(PARAGRAPH_GOLDEN)
    (height,), (width,) = scenario["height"], scenario["width"]
    font = shxfont.Font(scenario["font"], scenario["big"])
    text = font.layout(lines[0], height=height, position=scenario["position"], width=width,
                       align=scenario["align"])
    assert len(text.lines) >= 3 and not text.missing
    _expect_records(_records(text), expected)
