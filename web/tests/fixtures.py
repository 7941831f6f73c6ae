"""Small fonts made for the viewer's tests: a big font with a few Japanese
characters, and damaged files."""
import struct

BIGFONT_HEADER = b"Tessarn-86 bigfont 1.0\r\n\x1a"

# Shift-JIS codes of the characters the fixture big font holds.
SJIS = {"日": 0x93FA, "本": 0x967B, "語": 0x8CEA}


def vec(length, direction):
    return (length << 4) | direction


def definition(name, program):
    return name.encode("ascii") + b"\0" + bytes(program)


def big_font(glyphs, index_size=0):
    """A big font whose index places each code by the font's hash: the code
    with its bytes swapped, modulo the size, then the next free slot."""
    size = index_size or 2 * len(glyphs) + 1
    out = bytearray(BIGFONT_HEADER)
    out += struct.pack("<HhH", 0, size, 1)
    out += struct.pack("<HH", 0x8140, 0x9FFC)  # the escape range of the lead bytes
    index_at = len(out)
    out += bytes(8 * size)
    at = len(out)
    defs = bytearray()
    for code, name, program in glyphs:
        d = definition(name, program)
        slot = (((code & 0xFF) << 8) | (code >> 8)) % size
        while struct.unpack_from("<I", out, index_at + 8 * slot + 4)[0]:
            slot = (slot + 1) % size
        struct.pack_into("<HhI", out, index_at + 8 * slot, code, len(d), at + len(defs))
        defs += d
    return bytes(out + defs)


def japanese_big_font():
    """Three characters and the font information (above 21, below 7): 日 a
    box with a bar, 本 a cross with a foot, 語 a circle in a box (an arc)."""
    box = [1, vec(12, 0), vec(14, 4), vec(12, 8), vec(14, 12)]
    # Each program ends with the pen up at the advance, (16, 0).
    sun = [2, 8, 2, 0xFE] + box + [2, 8, 0, 7, 1, vec(12, 0), 2, 8, 2, (-5) & 0xFF, 0]
    book = [2, 8, 1, 10, 1, vec(12, 0), 2, 8, (-6) & 0xFF, 4, 1, vec(14, 12), 2,
            8, (-3) & 0xFF, 4, 1, vec(6, 0), 2, 8, 6, (-4) & 0xFF, 0]
    # A full circle of radius 4 about (8, 5), drawn from its rightmost point.
    word = [2, 8, 2, 0xFE] + box + [2, 8, 10, 7, 1, 10, 4, 0x00, 2, 8, 4, (-5) & 0xFF, 0]
    return big_font([
        (0, "fixture big font", [21, 7, 0]),
        (SJIS["日"], "sun", sun),
        (SJIS["本"], "book", book),
        (SJIS["語"], "word", word),
    ])


def truncated(data, keep):
    return data[:keep]
