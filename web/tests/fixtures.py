"""The fonts of the viewer's tests: font sources in fonts/, compiled by the
native tool, as a user would make them."""
import subprocess
from pathlib import Path

SOURCES = Path(__file__).resolve().parent / "fonts"

# Shift-JIS codes of the characters the fixture big font nippa1 holds.
SJIS = {"日": 0x93FA, "本": 0x967B, "語": 0x8CEA}


def compile_all(tool, out_dir):
    """Every fixture source compiled into out_dir: {name: path}."""
    fonts = {}
    for src in sorted(SOURCES.glob("*.src")):
        font = Path(out_dir) / f"{src.stem}.shx"
        subprocess.run([str(tool), "compile", str(src), "-o", str(font)], check=True, capture_output=True)
        fonts[src.stem] = font
    return fonts
