"""What the installed wheel holds."""
from __future__ import annotations

from importlib import metadata
from pathlib import Path

import shx


def test_bundled_fonts_ship_with_their_acknowledgement():
    assert {"linea", "serifa", "scripta", "fraktura", "polyglot"} <= set(shx.fonts())
    fonts_dir = Path(shx.__file__).parent / "fonts"
    assert "Hershey" in (fonts_dir / "README").read_text()


def test_wheel_holds_only_the_python_component():
    files = [str(f) for f in metadata.files("shx")]
    suffixes = {Path(f).suffix for f in files}
    # No headers, static or shared libraries of the C++ library, no tool.
    assert not suffixes & {".h", ".a", ".cmake", ".pc"}
    assert not [f for f in files if "/bin/" in f or f.startswith("bin/")]
    assert not [f for f in files if Path(f).name.startswith("lib") and ".so" in f]
    assert "shx/py.typed" in files
    assert "shx/_native.pyi" in files
