"""Fonts: opened by path or by name, and laying out text with them."""
from __future__ import annotations

import math
import os
from typing import Optional, Sequence, Union

from . import _native
from ._layout import Layout
from ._style import parse_paragraph_align

StrPath = Union[str, "os.PathLike[str]"]

#: How much work one layout may do unless it says otherwise (see
#: ``Font.layout``'s ``work_limit``).
DEFAULT_WORK_LIMIT: int = _native.DEFAULT_WORK_LIMIT

#: How many segments, arcs and circles together one layout may hold unless it
#: says otherwise (see ``Font.layout``'s ``geometry_limit``).
DEFAULT_GEOMETRY_LIMIT: int = _native.DEFAULT_GEOMETRY_LIMIT

_STRETCHED = (3, 5)  # aligned and fit: placed between two points


def _limit(value: Optional[int], name: str) -> int:
    """A limit as the library takes it: 0 for None (no limit)."""
    if value is None:
        return 0
    if isinstance(value, int) and not isinstance(value, bool) and 0 < value < 2**64:
        return value
    raise ValueError(f"{name} must be a positive int, or None for no limit")


def _font_name(font: StrPath) -> Optional[str]:
    """``font`` when it is a font's name, or None when it names a file: a
    path object, a string with a folder in it, or an existing file."""
    if not isinstance(font, str):
        return None
    separators = {"/", os.sep} | ({os.altsep} if os.altsep else set())
    if any(s in font for s in separators) or os.path.isfile(font):
        return None
    return font


def _file_name(path: StrPath, what: str) -> bytes:
    raw = os.fsencode(path)
    if not raw:
        raise ValueError(f"{what} must name a file")
    # The bytes go to the library as they are: a name need not be UTF-8.
    return raw


def _point(value: Sequence[float], what: str) -> tuple[float, float]:
    try:
        x, y = value
        return float(x), float(y)
    except (TypeError, ValueError):
        raise TypeError(f"{what} must be a pair of numbers (x, y), not {value!r}") from None


_STACK_KINDS = {"bar": 0, "diagonal": 1, "tolerance": 2}


def _stack_parts(stacks) -> list:
    parts = []
    for stack in stacks:
        if isinstance(stack, dict):
            unknown = set(stack) - {"upper", "lower", "kind"}
            if unknown:
                raise ValueError(f"a stack takes upper, lower and kind, not {sorted(unknown)}")
            upper, lower, kind = stack.get("upper", ""), stack.get("lower", ""), stack.get("kind", "bar")
        else:
            upper, lower, *rest = stack
            kind = rest[0] if rest else "bar"
        if kind not in _STACK_KINDS:
            raise ValueError(f"unknown stack kind {kind!r}: use bar, diagonal or tolerance")
        if not isinstance(upper, str) or not isinstance(lower, str):
            raise TypeError("a stack's upper and lower parts must be str")
        parts.append((upper.encode("utf-8"), lower.encode("utf-8"), _STACK_KINDS[kind]))
    return parts


class Font:
    """A font, or a normal font paired with a big font for double-byte text.

    ``Font("linea")`` opens a font by name: a font file of that name (with or
    without ``.shx``, any case) in a folder given to ``shxfont.add_font_directory``
    or among the bundled fonts (``shxfont.fonts()`` lists them). A path object, a
    string with a folder in it, or the name of an existing file opens that
    file: ``Font("fonts/x.shx", big="bigfont.shx")``. ``big`` names the big
    font for double-byte text the same way, by name (``Font("linea",
    big="nippa1")``, when ``font`` is a name too) or by path.

    A missing file raises ``FileNotFoundError``; a file that is not a usable
    SHX font raises ``shxfont.FontError`` with the reason (and, for a damaged
    file, the byte ``offset`` of the damage). A font is immutable and may be
    shared between threads.
    """

    __slots__ = ("_native",)

    def __init__(self, font: StrPath, big: Optional[StrPath] = None):
        name = _font_name(font)
        big_name = _font_name(big) if big is not None else None
        if name is not None and big is None:
            self._native = _native.Font.open_named(name)
        elif name is not None and big_name is not None:
            self._native = _native.Font.open_named_pair(name, big_name)
        else:
            # A path for either: the other is opened by its path too.
            path = _file_name(font, "font") if name is None else _native.Font.open_named(name).path
            big_path = _file_name(big, "big") if big is not None else b""
            self._native = _native.Font.open(path, big_path)

    @property
    def path(self) -> str:
        """The file of the normal font."""
        return os.fsdecode(self._native.path)

    @property
    def big_path(self) -> Optional[str]:
        """The file of the big font, or None without one."""
        return os.fsdecode(self._native.big_path) if self._native.has_big_font else None

    @property
    def kind(self) -> str:
        """``"shapes"`` or ``"unifont"``: what kind of file the normal font is."""
        return self._native.kind

    @property
    def ascent(self) -> int:
        """Font units above the baseline (the height of the capitals)."""
        return self._native.ascent

    @property
    def descent(self) -> int:
        """Font units below the baseline."""
        return self._native.descent

    def has_glyph(self, character: Union[str, int]) -> bool:
        """Whether the font draws ``character`` (a one-character string or a
        code point) with a glyph of its own, rather than its fallback."""
        if isinstance(character, str):
            if len(character) != 1:
                raise ValueError("has_glyph takes one character")
            character = ord(character)
        if not 0 <= character <= 0x10FFFF:
            return False
        return self._native.has_glyph(character)

    def __repr__(self) -> str:
        big = f", big={self.big_path!r}" if self.big_path else ""
        return f"shxfont.Font({self.path!r}{big})"

    def layout(self, text: Union[str, bytes], height: float = 1.0, *, width_factor: float = 1.0,
               oblique: float = 0.0, rotation: float = 0.0, backward: bool = False,
               upside_down: bool = False, line_spacing: float = 1.6, align: str = "left",
               position: Sequence[float] = (0.0, 0.0), end: Optional[Sequence[float]] = None,
               escapes: bool = True, work_limit: Optional[int] = DEFAULT_WORK_LIMIT,
               tab_width: float = 4.0,
               geometry_limit: Optional[int] = DEFAULT_GEOMETRY_LIMIT, width: float = 0.0,
               first_indent: float = 0.0, left_indent: float = 0.0, space_before: float = 0.0,
               space_after: float = 0.0, line_distance: float = 0.0,
               stacks: Sequence[Union[dict, Sequence]] = ()) -> Layout:
        """Lays out ``text`` (a str, or UTF-8 bytes) and returns its geometry.

        Lines end at ``"\\n"``, ``"\\r\\n"`` or ``"\\r"``. Lengths are drawing
        units, angles degrees counter-clockwise.

        - ``height``: height of the capitals (the font's ascent);
        - ``width_factor``, ``oblique`` (slant, -85 to 85), ``rotation``;
        - ``backward``, ``upside_down``: mirror the text along or across its
          baseline;
        - ``line_spacing``: baseline to baseline, as a multiple of the height;
        - ``align``: ``"left"``, ``"center"``, ``"right"``, ``"aligned"`` (the
          widest line fills ``position`` to ``end``, height scaled to match),
          ``"middle"`` (centred both ways) or ``"fit"`` (like aligned, the width
          factor scaled instead); or a vertical and a horizontal justification
          joined by ``_``: ``"top_left"``, ``"middle_center"``,
          ``"bottom_right"``, ... (vertical: baseline, bottom, middle, top);
        - ``position``: the insertion point; ``end``: the end of the baseline,
          needed by ``"aligned"`` and ``"fit"`` (whose two points also set the
          direction, so ``rotation`` is not used);
        - ``escapes``: read ``%%d`` (degree sign), ``%%p`` (plus-minus),
          ``%%c`` (diameter), ``%%%``, ``%%nnn`` (a character by number),
          ``%%o`` and ``%%u`` (overscore and underscore on and off);
        - ``work_limit``: past this much work the call raises
          ``shxfont.WorkLimitError`` (None: no limit); the default stops a hostile
          font after about a second and a half;
        - ``tab_width``: distance between tab stops, as a multiple of the height;
        - ``geometry_limit``: past this many segments, arcs and circles the
          call raises ``shxfont.GeometryLimitError`` (None: no limit); the
          default holds a few hundred MB at most;
        - ``width``: every line of the text is a paragraph that wraps at this
          width where the Unicode line-breaking rules allow (0: no wrapping);
          ``align`` then also says how each line sits in the width:
          ``"left"``, ``"center"``, ``"right"``, ``"justify"`` (every line
          but a paragraph's last fills the width, stretching its spaces and
          the gaps beside CJK characters) or ``"justify_all"``, each with a
          vertical part too (``"top_justify"``);
        - ``first_indent``, ``left_indent``: the extra indent of a
          paragraph's first line (down to ``-left_indent``) and the indent of
          every line; ``space_before``, ``space_after``: added between
          paragraphs; ``line_distance``: baseline to baseline in drawing
          units instead of ``line_spacing`` times the height (0: not used);
        - ``stacks``: what the text's U+FFFC characters stand for, in order:
          each a dict ``{"upper": "+0.1", "lower": "-0.2", "kind":
          "tolerance"}`` (or a tuple ``(upper, lower, kind)``), kind one of
          ``"bar"`` (a fraction over a horizontal bar, the default),
          ``"diagonal"`` (side by side with a slanted bar) and
          ``"tolerance"`` (one over the other, no bar); the parts are drawn at
          0.7 of the text's size, centred on each other, and stay with the
          number before them.

        Raises ``ValueError`` for style values out of range and for bytes
        that are not UTF-8, ``shxfont.GlyphError`` for a glyph that reaches
        beyond finite numbers (its message names the character).
        """
        if isinstance(text, str):
            utf8 = text.encode("utf-8")
        elif isinstance(text, (bytes, bytearray, memoryview)):
            utf8 = bytes(text)
        else:
            raise TypeError(f"text must be str or bytes, not {type(text).__name__}")
        halign, valign, paragraph_align = parse_paragraph_align(align, wrapped=width != 0)
        x, y = _point(position, "position")
        if halign in _STRETCHED:
            if end is None:
                raise ValueError(f"align={align!r} needs end=(x, y), the end of the baseline")
            x2, y2 = _point(end, "end")
        else:
            x2, y2 = (x, y) if end is None else _point(end, "end")
        limit = _limit(work_limit, "work_limit")
        geometry = _limit(geometry_limit, "geometry_limit")
        numbers = dict(height=height, width_factor=width_factor, oblique=oblique,
                       rotation=rotation, line_spacing=line_spacing, tab_width=tab_width,
                       width=width, first_indent=first_indent, left_indent=left_indent,
                       space_before=space_before, space_after=space_after,
                       line_distance=line_distance)
        for name, value in numbers.items():
            if not math.isfinite(value):
                raise ValueError(f"{name} must be a finite number, not {value!r}")
        native = _native.layout(self._native, utf8, float(height), float(width_factor),
                                float(oblique), float(rotation), bool(backward),
                                bool(upside_down), float(line_spacing), halign, valign, x, y,
                                x2, y2, bool(escapes), limit, float(tab_width), geometry,
                                float(width), paragraph_align, float(first_indent),
                                float(left_indent), float(space_before), float(space_after),
                                float(line_distance), _stack_parts(stacks))
        return Layout(native, float(height))
