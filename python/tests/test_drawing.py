"""SVG documents read back to pixels, and matplotlib paths."""
from __future__ import annotations

import shutil
import subprocess
import xml.etree.ElementTree as ET
from pathlib import Path

import numpy as np
import pytest

import shxfont

matplotlib = pytest.importorskip("matplotlib")
matplotlib.use("Agg")
from matplotlib.image import imread  # noqa: E402


def _pixels(svg: str, tmp_path: Path) -> np.ndarray:
    """The SVG rendered by rsvg-convert, as a boolean array of inked pixels."""
    converter = shutil.which("rsvg-convert")
    assert converter, "rsvg-convert (Debian's librsvg2-bin) renders the SVG documents"
    source, target = tmp_path / "text.svg", tmp_path / "text.png"
    source.write_text(svg)
    subprocess.run([converter, "-b", "white", "-o", str(target), str(source)], check=True)
    image = imread(str(target))
    return image[..., :3].mean(axis=-1) < 0.5


def _inked_box(inked: np.ndarray) -> tuple[int, int, int, int]:
    rows, cols = np.nonzero(inked)
    return cols.min(), rows.min(), cols.max(), rows.max()


LAYOUTS = {
    "rotated lines": ("linea", "Tilted\ntext", {"rotation": 30}),
    "arcs and a circle": ("arcs", "OC-C", {}),
    "slanted arcs become ellipses": ("arcs", "OC", {"oblique": 30}),
    "backward and upside down": ("arcs", "C-O", {"backward": True, "upside_down": True}),
}


@pytest.mark.parametrize("case", LAYOUTS)
def test_svg_draws_the_ink_box_where_it_belongs(case, arcs_font_path, tmp_path):
    name, text, style = LAYOUTS[case]
    font = shxfont.Font(arcs_font_path if name == "arcs" else name)
    laid = font.layout(text, height=2.0, **style)
    scale, margin, width = 20.0, 0.5, 0.1
    svg = laid.to_svg(scale=scale, margin=margin, stroke_width=width)
    root = ET.fromstring(svg)
    inked = _pixels(svg, tmp_path)
    # rsvg-convert rounds the size up to whole pixels.
    size = np.array([float(root.get("height")), float(root.get("width"))])
    assert np.all(np.abs(np.array(inked.shape) - size) <= 1)
    # The strokes' outer edge lies margin + nothing beyond the ink box: the
    # inked pixels start one margin in from every side.
    xmin, ymin, xmax, ymax = laid.ink
    left, top, right, bottom = _inked_box(inked)
    pad = margin * scale
    assert left == pytest.approx(pad, abs=2.5)
    assert top == pytest.approx(pad, abs=2.5)
    assert right == pytest.approx(pad + (xmax - xmin + width) * scale, abs=2.5)
    assert bottom == pytest.approx(pad + (ymax - ymin + width) * scale, abs=2.5)


def test_svg_half_circle_bulges_the_way_the_font_draws_it(arcs_font_path, tmp_path):
    # "C" is the left half of a circle: its inked pixels are left of the
    # centre, and a right half (the wrong sweep) would ink the other side.
    laid = shxfont.Font(arcs_font_path).layout("C", height=2.0)
    (arc,) = laid.arcs
    assert arc["end"] - arc["start"] == pytest.approx(np.pi)
    svg = laid.to_svg(scale=20.0, margin=0.5, stroke_width=0.1)
    inked = _pixels(svg, tmp_path)
    cols = np.nonzero(inked)[1]
    ink_width = (laid.ink[2] - laid.ink[0]) * 20.0
    assert ink_width == pytest.approx(arc["radius"] * 20.0, abs=1e-6)
    assert cols.max() - cols.min() == pytest.approx(ink_width + 2, abs=3)


def test_notebooks_show_the_svg(linea):
    laid = linea.layout("Hi", height=1.0)
    assert laid._repr_svg_() == laid.to_svg()
    assert ET.fromstring(linea.layout("").to_svg()).tag.endswith("svg")
    with pytest.raises(ValueError):
        laid.to_svg(scale=0)


@pytest.mark.parametrize("case", LAYOUTS)
def test_matplotlib_path_spans_the_ink_box(case, arcs_font_path):
    name, text, style = LAYOUTS[case]
    font = shxfont.Font(arcs_font_path if name == "arcs" else name)
    laid = font.layout(text, height=2.0, **style)
    extents = laid.to_path().get_extents()
    np.testing.assert_allclose([extents.x0, extents.y0, extents.x1, extents.y1], laid.ink,
                               atol=2e-3)
    glyph_paths = laid.glyph_paths()
    assert len(glyph_paths) == len(laid.glyphs)


def test_matplotlib_draws_the_path(linea, tmp_path):
    import matplotlib.pyplot as plt
    from matplotlib.patches import PathPatch

    laid = linea.layout("Plot", height=2.0)
    figure, axes = plt.subplots(figsize=(2, 1), dpi=50)
    axes.add_patch(PathPatch(laid.to_path(), fill=False, linewidth=2))
    axes.set_xlim(laid.ink[0], laid.ink[2])
    axes.set_ylim(laid.ink[1], laid.ink[3])
    axes.axis("off")
    figure.savefig(tmp_path / "plot.png")
    plt.close(figure)
    assert (imread(str(tmp_path / "plot.png"))[..., :3].mean(axis=-1) < 0.5).any()
