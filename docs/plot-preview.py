"""Draws docs/images/plot-preview.svg (turned into the PNG the README shows): a text as a pen plotter draws it, the
strokes in black and the pen-up travel in red, in the font's order (left)
and ordered (right). Needs the shxfont package:
    python3 docs/plot-preview.py && rsvg-convert -b white docs/images/plot-preview.svg -o docs/images/plot-preview.png
"""
from pathlib import Path

import shxfont

TEXT = "Plotter 25%%d\n日本語 ±0.1"
font = shxfont.Font("scripta", big="nippa1")
layout = font.layout(TEXT, height=10.0)
x0, y0, x1, y1 = layout.ink
width, gap = x1 - x0, 12.0


def panel(paths, dx: float) -> str:
    out, pen = [], (0.0, 0.0)
    for p in paths.polylines:
        out.append(f'<path class="up" d="M{pen[0] + dx:.2f} {-pen[1]:.2f}L{p[0, 0] + dx:.2f} {-p[0, 1]:.2f}"/>')
        d = "L".join(f"{x + dx:.2f} {-y:.2f}" for x, y in p)
        out.append(f'<path class="down" d="M{d}"/>')
        pen = (p[-1, 0], p[-1, 1])
    s = paths.stats
    out.append(f'<text x="{dx + x0:.1f}" y="{-y0 + 9:.1f}">pen up {s.pen_up:.0f}, {s.lifts} lifts</text>')
    return "\n".join(out)


drawn = layout.stroke_paths(tolerance=0.02)
ordered = layout.stroke_paths(tolerance=0.02, order=True)
view = f"{x0 - 3:.1f} {-y1 - 3:.1f} {2 * width + gap + 6:.1f} {y1 - y0 + 15:.1f}"
svg = f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="{view}" width="900">
<style>.down{{fill:none;stroke:#000;stroke-width:0.35;stroke-linecap:round;stroke-linejoin:round}}
.up{{fill:none;stroke:#d33;stroke-width:0.2;stroke-dasharray:0.8 0.6}}
text{{font:4px sans-serif;fill:#555}}</style>
{panel(drawn, 0.0)}
{panel(ordered, width + gap)}
</svg>
"""
Path(__file__).with_name("images").joinpath("plot-preview.svg").write_text(svg, encoding="utf-8")
