"""vpype plugin: the ``shxtext`` command draws text in an SHX font as pen paths."""
from __future__ import annotations

import click
import vpype as vp
import vpype_cli

import shxfont

__all__ = ["shxtext", "text_lines"]


def text_lines(text: str, font: str = "linea", big_font: str | None = None, size: float = 18.0,
               align: str = "left", position: tuple[float, float] = (0.0, 0.0), rotation: float = 0.0,
               tolerance: float = 0.1, wrap: float = 0.0) -> vp.LineCollection:
    """The text's pen-down strokes as a ``vpype.LineCollection``, in vpype's
    frame (y downwards, pixels of 1/96 inch): ``size`` is the cap height, the
    baseline's start (or the point ``align`` puts the text at) lies at
    ``position``; ``wrap`` (0 for none) is the width paragraphs wrap at, and
    ``align`` may then justify them."""
    f = shxfont.Font(font, big=big_font) if big_font else shxfont.Font(font)
    layout = f.layout(text, height=size, align=align, rotation=rotation, width=wrap)
    lines = vp.LineCollection()
    x0, y0 = position
    for p in layout.stroke_paths(tolerance=tolerance).polylines:
        # The text's y grows upwards, vpype's downwards.
        lines.append((p[:, 0] + x0) + 1j * (y0 - p[:, 1]))
    return lines


@click.command()
@click.argument("text", type=str)
@click.option("-f", "--font", default="linea", help="Bundled font name or path of a shapes or Unicode font.")
@click.option("-b", "--big-font", default=None, help="Big font (name or path) for double-byte text.")
@click.option("-s", "--size", type=vpype_cli.LengthType(), default="18px", help="Cap height.")
@click.option("-a", "--align", default="left", help="Justification, as shxfont.Font.layout takes it.")
@click.option("-p", "--position", nargs=2, type=vpype_cli.LengthType(), default=("0", "0"),
              help="Where the text is placed (X Y).")
@click.option("-r", "--rotation", type=float, default=0.0, help="Rotation in degrees, counter-clockwise.")
@click.option("-w", "--wrap", type=vpype_cli.LengthType(), default=None,
              help="Wrap paragraphs at this width (by the Unicode line-breaking rules); with it --align may be "
                   "justify or justify_all.")
@click.option("-t", "--tolerance", type=vpype_cli.LengthType(), default="0.05mm",
              help="Largest distance of the flattened arcs from the true ones.")
@vpype_cli.generator
def shxtext(text: str, font: str, big_font: str | None, size: float, align: str,
            position: tuple[float, float], rotation: float, wrap: float | None,
            tolerance: float) -> vp.LineCollection:
    """Draw TEXT in an SHX stroke font, each pen-down stroke one line."""
    if not size > 0:
        raise click.BadParameter("must be above 0", param_hint="--size")
    if not tolerance > 0:
        raise click.BadParameter("must be above 0", param_hint="--tolerance")
    if wrap is not None and not wrap > 0:
        raise click.BadParameter("must be above 0", param_hint="--wrap")
    try:
        return text_lines(text.replace("\\n", "\n"), font, big_font, size, align, position, rotation, tolerance,
                          wrap or 0.0)
    except (shxfont.Error, FileNotFoundError, ValueError) as e:
        raise click.ClickException(str(e)) from None


shxtext.help_group = "Plugins"
