"""What the installed wheel holds."""
from __future__ import annotations

from importlib import metadata
from pathlib import Path

import shxfont


def test_bundled_fonts_ship_with_their_acknowledgement():
    assert {"linea", "serifa", "scripta", "fraktura", "polyglot"} <= set(shxfont.fonts())
    fonts_dir = Path(shxfont.__file__).parent / "fonts"
    assert Path(shxfont.fonts_directory()) == fonts_dir.resolve()
    assert "Hershey" in (fonts_dir / "README").read_text()
    for big in ("nippa1", "hanzs1", "hanzt1", "korea1"):
        assert big in shxfont.fonts()
        assert list(fonts_dir.glob(f"LICENSE-*{big}*"))


def test_wheel_holds_only_the_python_component():
    files = [str(f) for f in metadata.files("shxfont")]
    suffixes = {Path(f).suffix for f in files}
    # No headers, static or shared libraries of the C++ library, no tool.
    assert not suffixes & {".h", ".a", ".cmake", ".pc"}
    assert not [f for f in files if "/bin/" in f or f.startswith("bin/")]
    assert not [f for f in files if Path(f).name.startswith("lib") and ".so" in f]
    assert "shxfont/py.typed" in files
    assert "shxfont/_native.pyi" in files


def test_the_readme_example_runs(capsys):
    readme = Path(__file__).resolve().parents[2] / "README.md"
    text = readme.read_text()
    block = text.split("<!-- python-example -->", 1)[1].split("<!-- end -->", 1)[0]
    code = block.split("```python", 1)[1].split("```", 1)[0]
    exec(compile(code, str(readme), "exec"), {})
    printed = capsys.readouterr().out.splitlines()
    assert printed[0] == str(shxfont.fonts())
    assert printed[1] == printed[5] == "[]"


def test_version_is_the_distributions():
    assert shxfont.__version__ == metadata.version("shxfont")
    assert all(part.isdigit() for part in shxfont.__version__.split("."))
