"""Read SHX shape fonts and lay out text as vector geometry."""
from __future__ import annotations

from pathlib import Path as _Path

from . import _native

__version__ = _native.__version__

_FONTS_DIR = _Path(__file__).parent / "fonts"


def fonts() -> list[str]:
    """Names of the bundled fonts, sorted (``shx.Font(name)`` opens one)."""
    return sorted(p.stem for p in _FONTS_DIR.glob("*.shx"))
