#!/usr/bin/env python3
"""Generates src/engine/codepage_data_posix.cpp: the code pages the character
dispatch converts to on systems without the Windows code-page services.

Every table holds round-trip mappings only (no best-fit substitutes): a unit
is kept when the converter gives bytes for it and those bytes convert back to
the same unit. The data comes from ICU's converters (Debian's libicu), whose
licence is in ICU-LICENSE beside this script; Johab is formed from the 949
repertoire by its published algorithm.

    python3 scripts/codepages/generate_tables.py            # rewrite the data
    python3 scripts/codepages/generate_tables.py --check    # exit 1 if stale
"""
import argparse
import ctypes
import os
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icu"))
from icu_library import IcuLibrary  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "..", "..", "src", "engine", "codepage_data_posix.cpp")

# Code page -> ICU converter. The plain "windows-NNNN" names of the single-byte
# pages resolve to IBM tables that lack the bytes below; the "-2000" tables are
# the Windows ones.
CONVERTERS = {
    874: "windows-874-2000",
    932: "windows-932",
    936: "windows-936-2000",
    949: "windows-949-2000",
    950: "windows-950-2000",
    1250: "windows-1250",
    1251: "windows-1251",
    1252: "windows-1252",
    1253: "windows-1253",
    1254: "windows-1254",
    1255: "windows-1255",
    1256: "windows-1256",
    1257: "windows-1257",
    1258: "windows-1258",
}

# Single bytes the code pages' published tables assign and ICU's converters
# leave out or give another unit: mostly the bytes a code page leaves
# undefined, which the tables give private-use units in order.
EXTRA_SINGLE_BYTES = {
    932: {0x80: 0x0080, 0xA0: 0xF8F0, 0xFD: 0xF8F1, 0xFE: 0xF8F2, 0xFF: 0xF8F3},
    1253: {0xAA: 0xF8F9, 0xD2: 0xF8FA, 0xFF: 0xF8FB},
    1255: dict([(0xCA, 0x05BA)] + [(b, 0xF88D + i) for i, b in enumerate([0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
                                                                          0xDF, 0xFB, 0xFC, 0xFF])]),
    1257: {0xA1: 0xF8FC, 0xA5: 0xF8FD},
    1361: dict([(0x80 + i, 0x0080 + i) for i in range(4)] +
               [(b, 0xF8EC + i) for i, b in enumerate([0xD4, 0xD5, 0xD6, 0xD7, 0xDF,
                                                        0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF])]),
}


class Icu:
    def __init__(self):
        icu = IcuLibrary()
        self.lib = icu.lib
        self.version = version = icu.version
        fn = icu.fn
        err = ctypes.POINTER(ctypes.c_int)
        self.open = fn("ucnv_open", ctypes.c_void_p, ctypes.c_char_p, err)
        self.close = fn("ucnv_close", None, ctypes.c_void_p)
        self.from_u = fn("ucnv_fromUChars", ctypes.c_int, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                         ctypes.POINTER(ctypes.c_uint16), ctypes.c_int, err)
        self.to_u = fn("ucnv_toUChars", ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint16),
                       ctypes.c_int, ctypes.c_char_p, ctypes.c_int, err)
        self.set_fallback = fn("ucnv_setFallback", None, ctypes.c_void_p, ctypes.c_int8)
        void_p = ctypes.c_void_p
        self.set_to_u_callback = fn("ucnv_setToUCallBack", None, void_p, void_p, void_p,
                                    ctypes.POINTER(void_p), ctypes.POINTER(void_p), err)
        self.set_from_u_callback = fn("ucnv_setFromUCallBack", None, void_p, void_p, void_p,
                                      ctypes.POINTER(void_p), ctypes.POINTER(void_p), err)
        self.stop_to_u = ctypes.cast(getattr(self.lib, "UCNV_TO_U_CALLBACK_STOP_" + version), void_p)
        self.stop_from_u = ctypes.cast(getattr(self.lib, "UCNV_FROM_U_CALLBACK_STOP_" + version), void_p)

    def round_trips(self, name):
        """unit -> bytes for every unit U+0080..U+FFFF that converts and comes
        back; U+0000..U+007F are their own bytes in every table."""
        e = ctypes.c_int(0)
        cnv = self.open(name.encode(), ctypes.byref(e))
        if e.value > 0 or not cnv:
            sys.exit("generate_tables: ICU has no converter %s" % name)
        self.set_fallback(cnv, 0)
        # Stop at anything unassigned, so that no substitute character (which
        # may itself convert back to U+FFFD) passes for a mapping.
        old_action, old_context = ctypes.c_void_p(), ctypes.c_void_p()
        e = ctypes.c_int(0)
        self.set_to_u_callback(cnv, self.stop_to_u, None, ctypes.byref(old_action), ctypes.byref(old_context),
                               ctypes.byref(e))
        self.set_from_u_callback(cnv, self.stop_from_u, None, ctypes.byref(old_action), ctypes.byref(old_context),
                                 ctypes.byref(e))
        if e.value > 0:
            sys.exit("generate_tables: cannot set the stop callbacks of %s" % name)
        src = (ctypes.c_uint16 * 1)()
        back = (ctypes.c_uint16 * 4)()
        out = ctypes.create_string_buffer(8)
        result = {}
        for u in range(0x80, 0x10000):
            if 0xD800 <= u <= 0xDFFF:
                continue  # a lone surrogate is no character
            src[0] = u
            e = ctypes.c_int(0)
            n = self.from_u(cnv, out, 8, src, 1, ctypes.byref(e))
            if e.value > 0 or n < 1 or n > 2:
                continue
            data = out.raw[:n]
            e = ctypes.c_int(0)
            m = self.to_u(cnv, back, 4, data, n, ctypes.byref(e))
            # An ASCII byte always stands for its ASCII character, whatever
            # table an IBM converter keeps for the control codes.
            if e.value <= 0 and m == 1 and back[0] == u and not (n == 1 and data[0] < 0x80):
                result[u] = data
        self.close(cnv)
        return result


# Johab: the Hangul syllables and jamo by their five-bit letter indices, the
# symbols and hanja of the 949 repertoire moved by the code's fixed formula.
JOHAB_INITIALS = list(range(2, 21))  # 19 leading consonants, index 1 is the filler
JOHAB_MEDIALS = [3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29]
JOHAB_FINALS = list(range(2, 18)) + list(range(19, 30))  # 27 trailing consonants, 1 is the filler
JOHAB_FILL_INITIAL, JOHAB_FILL_MEDIAL, JOHAB_FILL_FINAL = 1, 2, 1
# Where the code page's published table parts from the decomposition: the
# filler is the leading filler, and three letters take another conjoining form.
JOHAB_OWN_JAMO = {0x3164: 0x115F, 0x3177: 0x1128, 0x3182: 0x1145, 0x3183: 0x1146}


def johab_code(i, m, f):
    return 0x8000 | (i << 10) | (m << 5) | f


def johab_from_euc(b1, b2):
    """Johab code of a symbol, hanja or user-defined code of the 949 repertoire."""
    c1, c2 = b1 - 0x80, b2 - 0x80
    t = c1 - 0x21 + (0x1B2 if c1 < 0x4A else 0x197)
    t2 = (0x5E if t & 1 else 0) + (c2 - 0x21)
    return ((t >> 1) << 8) | (t2 + 0x31 if t2 < 0x4E else t2 + 0x43)


def johab_table(table949):
    result = {}
    for u, data in table949.items():
        if len(data) != 2:
            continue
        b1, b2 = data[0], data[1]
        if not (0xA1 <= b2 <= 0xFE):
            continue
        if b1 == 0xA4:
            # The jamo row: the modern letters are coded by their letter
            # indices below; the filler and the old letters keep their place
            # and stand for the conjoining jamo their compatibility letters
            # decompose to. The filler has no letter: it is the leading one.
            if b2 >= 0xD4:
                conjoining = JOHAB_OWN_JAMO.get(u) or int(unicodedata.decomposition(chr(u)).split()[1], 16)
                result[conjoining] = johab_from_euc(b1, b2).to_bytes(2, "big")
            continue
        symbols = 0xA1 <= b1 <= 0xAC
        hanja = 0xCA <= b1 <= 0xFD
        if symbols or hanja:
            result[u] = johab_from_euc(b1, b2).to_bytes(2, "big")
    # The user-defined rows (949's C9 and FE rows, U+E000..U+E0BB) in row D8.
    for k in range(188):
        t, t2 = 0x1B0 + k // 94, (k // 94) * 0x5E + k % 94
        code = ((t >> 1) << 8) | (t2 + 0x31 if t2 < 0x4E else t2 + 0x43)
        result[0xE000 + k] = code.to_bytes(2, "big")
    for a, i in enumerate(JOHAB_INITIALS):
        for b, m in enumerate(JOHAB_MEDIALS):
            result[0xAC00 + (a * 21 + b) * 28] = johab_code(i, m, JOHAB_FILL_FINAL).to_bytes(2, "big")
            for c, f in enumerate(JOHAB_FINALS):
                result[0xAC00 + (a * 21 + b) * 28 + c + 1] = johab_code(i, m, f).to_bytes(2, "big")
    # A lone letter is the code with the other two places filled; it stands
    # for the conjoining jamo of its place.
    for a, i in enumerate(JOHAB_INITIALS):
        result[0x1100 + a] = johab_code(i, JOHAB_FILL_MEDIAL, JOHAB_FILL_FINAL).to_bytes(2, "big")
    for b, m in enumerate(JOHAB_MEDIALS):
        result[0x1161 + b] = johab_code(JOHAB_FILL_INITIAL, m, JOHAB_FILL_FINAL).to_bytes(2, "big")
    for c, f in enumerate(JOHAB_FINALS):
        result[0x11A8 + c] = johab_code(JOHAB_FILL_INITIAL, JOHAB_FILL_MEDIAL, f).to_bytes(2, "big")
    return result


def value_of(data):
    return data[0] if len(data) == 1 else (data[0] << 8) | data[1]


def render(tables, icu_version):
    blocks = [tuple([0] * 256)]
    block_ids = {blocks[0]: 0}
    indexes = {}
    for cp in sorted(tables):
        units = [0] * 65536
        for u in range(0x80):
            units[u] = u
        for u, data in tables[cp].items():
            units[u] = value_of(data)
        index = []
        for hi in range(256):
            block = tuple(units[hi * 256:(hi + 1) * 256])
            if block not in block_ids:
                block_ids[block] = len(blocks)
                blocks.append(block)
            index.append(block_ids[block])
        indexes[cp] = index
    out = []
    out.append("// Generated by scripts/codepages/generate_tables.py from ICU %s's converters" % icu_version)
    out.append("// (Copyright © 1991-2022 Unicode, Inc.; the copyright and permission notice is")
    out.append("// scripts/codepages/ICU-LICENSE); do not edit by hand.")
    out.append("// Each code page maps a UTF-16 unit through its high byte's block to its")
    out.append("// code: 0 for none, below 0x100 a single byte, else lead byte * 256 + trail.")
    out.append("// The lead and trail bytes of the codes are kept in blocks of their own:")
    out.append("// the leads repeat in long runs, which keeps the data small once compressed.")
    out.append('#include "engine/codepage_tables.h"')
    out.append("")
    out.append("namespace Vorn {")
    out.append("namespace SHX {")
    out.append("")
    out.append("namespace {")
    out.append("")
    for name, byte in (("kLeadBlocks", lambda v: v >> 8), ("kTrailBlocks", lambda v: v & 0xFF)):
        out.append("constexpr std::uint8_t %s[%d][256] = {" % (name, len(blocks)))
        for block in blocks:
            out.append("    {")
            for row in range(0, 256, 16):
                out.append("        " + ", ".join("0x%02X" % byte(v) for v in block[row:row + 16]) + ",")
            out.append("    },")
        out.append("};")
        out.append("")
    for cp in sorted(indexes):
        out.append("constexpr std::uint16_t kIndex%d[256] = {" % cp)
        idx = indexes[cp]
        for row in range(0, 256, 16):
            out.append("    " + ", ".join("%d" % v for v in idx[row:row + 16]) + ",")
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const CodePageTable kCodePageTables[] = {")
    for cp in sorted(indexes):
        out.append("    {%d, kIndex%d, kLeadBlocks, kTrailBlocks}," % (cp, cp))
    out.append("};")
    # The count is taken from the array, so the two cannot disagree.
    out.append("const int kCodePageTableCount = static_cast<int>(sizeof kCodePageTables / sizeof kCodePageTables[0]);")
    out.append("")
    out.append("}  // namespace SHX")
    out.append("}  // namespace Vorn")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the committed data is out of date")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    icu = Icu()
    tables = {cp: icu.round_trips(name) for cp, name in CONVERTERS.items()}
    tables[1361] = johab_table(tables[949])
    for cp, extra in EXTRA_SINGLE_BYTES.items():
        for b, u in extra.items():
            for old in [k for k, v in tables[cp].items() if v == bytes([b])]:
                del tables[cp][old]  # the byte now stands for the published unit only
            tables[cp][u] = bytes([b])
    text = render(tables, icu.version)
    if args.check:
        with open(args.output, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("generate_tables: %s is out of date" % args.output)
        return
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
