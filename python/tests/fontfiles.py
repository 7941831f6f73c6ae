"""Small SHX files built byte by byte for the tests."""
from __future__ import annotations

import struct

# Shape program bytes: pen down, pen up, end; a vector byte is length << 4 | direction
# (direction 0 points east, 4 north, 8 west, 12 south).
PEN_DOWN, PEN_UP, END = 1, 2, 0


def vector(length: int, direction: int) -> int:
    return length << 4 | direction


def octant_arc(radius: int, octants: int) -> bytes:
    """An octant arc: the octant byte is start octant << 4 | count (count 0
    draws a full circle), counter-clockwise."""
    return bytes([10, radius, octants])


def shapes_font(shapes: dict[int, bytes], *, name: bytes = b"test shapes font",
                above: int = 8, below: int = 2) -> bytes:
    """A shapes font holding the font information and ``shapes`` (code ->
    program, end byte included)."""
    entries = {0: name + b"\0" + bytes([above, below, 0, 0])}
    entries.update({code: b"\0" + program for code, program in sorted(shapes.items())})
    data = b"Tessarn-86 shapes 1.1\r\n\x1a"
    data += struct.pack("<HHH", 0, max(entries), len(entries))
    data += b"".join(struct.pack("<HH", code, len(d)) for code, d in entries.items())
    return data + b"".join(entries.values()) + b"EOF"


def big_font(shapes: dict[int, bytes], *, name: bytes = b"test big font",
             above: int = 8, below: int = 2, slots: int = 7) -> bytes:
    """A big font holding the font information and ``shapes`` (double-byte
    code -> program, end byte included) in a hashed index of ``slots``."""
    header = b"Tessarn-86 bigfont 1.0\r\n\x1a"
    ranges = [(0x81, 0x9F), (0xE0, 0xFC)]
    entries = {0: name + b"\0" + bytes([above, below, 0])}
    entries.update({code: b"\0" + program for code, program in shapes.items()})
    assert len(entries) < slots
    index_offset = len(header) + 6 + 4 * len(ranges)
    position = index_offset + 8 * slots
    table = [None] * slots
    definitions = b""
    for code, definition in entries.items():
        key = ((code & 0xFF) << 8) | (code >> 8)
        slot = key % slots
        while table[slot] is not None:
            slot = (slot + 1) % slots
        table[slot] = (code, len(definition), position + len(definitions))
        definitions += definition
    data = header + struct.pack("<Hhh", 0, slots, len(ranges))
    data += b"".join(struct.pack("<HH", first, last) for first, last in ranges)
    data += b"".join(struct.pack("<HhI", *(entry or (0, 0, 0))) for entry in table)
    return data + definitions


def hostile_bulge_font() -> bytes:
    """A font whose "B" draws about 200,000 arcs for little work: 250 calls
    of a shape of 1,000 half-circle bulges going back and forth."""
    bulges = bytes([PEN_DOWN, 13]) + bytes([2, 0, 127, 0xFE, 0, 127]) * 500 + bytes([0, 0, END])
    b = bytes([7, 1]) * 250 + bytes([PEN_UP, vector(4, 0), END])
    return shapes_font({1: bulges, ord("B"): b})
