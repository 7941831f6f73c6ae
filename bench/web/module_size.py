#!/usr/bin/env python3
"""Prints the download size of the font viewer's module: the .wasm and its
JavaScript loader, raw and gzipped (level 9, as a static server would send
them), and the .wasm's code and data sections apart, since the data is almost
all the code-page tables.

    python3 bench/web/module_size.py [DIST]    (DIST: web/dist, from web/build.sh)
"""
import gzip
import pathlib
import sys


def leb128(data, pos):
    value = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def sections(wasm):
    """Yields (section id, payload) of a WebAssembly binary."""
    if wasm[:4] != b"\0asm":
        raise ValueError("not a WebAssembly module")
    pos = 8
    while pos < len(wasm):
        kind = wasm[pos]
        size, pos = leb128(wasm, pos + 1)
        if pos + size > len(wasm):
            raise ValueError("a section runs past the end of the module")
        yield kind, wasm[pos:pos + size]
        pos += size


def row(name, data):
    print(f"{name:<24} {len(data):>9,} {len(gzip.compress(data, 9)):>9,}")


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    dist = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "web" / "dist"
    wasm_file, js_file = dist / "libshx.wasm", dist / "libshx.js"
    if not wasm_file.is_file() or not js_file.is_file():
        sys.exit(f"module_size.py: no module in {dist}: build it with web/build.sh")
    wasm, js = wasm_file.read_bytes(), js_file.read_bytes()
    try:
        parts = dict(sections(wasm))
    except (ValueError, IndexError) as e:
        sys.exit(f"module_size.py: {wasm_file}: {e}")
    print(f"{'':<24} {'bytes':>9} {'gzipped':>9}")
    row("libshx.wasm", wasm)
    row("  code section", parts.get(10, b""))
    row("  data section", parts.get(11, b""))
    row("libshx.js", js)


if __name__ == "__main__":
    main()
