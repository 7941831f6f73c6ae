#!/bin/sh
# Rebuilds the bundled fonts from the Hershey fonts of Debian's
# hershey-fonts-data package with the shx tool. The conversion is
# deterministic: the same tool and data give byte-identical fonts.
#
# usage: regenerate.sh SHX_TOOL [OUTPUT_DIR [HERSHEY_DIR]]
#   OUTPUT_DIR   where the fonts go (default: this folder)
#   HERSHEY_DIR  the JHF files (default: /usr/share/hershey-fonts)
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 SHX_TOOL [OUTPUT_DIR [HERSHEY_DIR]]" >&2
    exit 2
fi
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here}
src=${3:-/usr/share/hershey-fonts}
if [ ! -r "$src/rowmans.jhf" ]; then
    echo "$0: no Hershey fonts in $src (install hershey-fonts-data)" >&2
    exit 1
fi
mkdir -p "$out"

# Shapes fonts: the characters space to ~ in ASCII order; where the set's
# 96th glyph is a small ring it becomes the degree sign (code 256, which the
# library draws for U+00B0). timesr has none, so serifa takes the ring of
# greekc, a set of the same style. The first source to give a code wins, so
# greekc gives nothing else but the stops: timesr's full stop, comma, colon
# and semicolon sit 3 units above the baseline in the data itself, and greekc
# has the same glyphs on it. The plus-minus sign (code 257) comes from
# mathlow; --compose adds the diameter sign (code 258), which no set has.
sym="$src/mathlow.jhf:plus-minus"
"$tool" convert-hershey "$src/rowmans.jhf:ascii+degree" "$sym" --compose --name "linea, simplex roman" \
    -o "$out/linea.shx"
"$tool" convert-hershey "$src/greekc.jhf:stops" "$src/timesr.jhf:ascii" "$src/greekc.jhf:ascii+degree" "$sym" \
    --compose --name "serifa, complex roman" -o "$out/serifa.shx"
"$tool" convert-hershey "$src/scriptc.jhf:ascii+degree" "$sym" --compose --name "scripta, complex script" \
    -o "$out/scripta.shx"
"$tool" convert-hershey "$src/gothgbt.jhf:ascii+degree" "$sym" --compose --name "fraktura, gothic" \
    -o "$out/fraktura.shx"

# A Unicode font in the complex style: Latin, then the Greek and Cyrillic
# letters at their Unicode code points. The first source to give a code wins:
# greekc gives the stops (as above), cyrilc_1 only adds the capital short I
# that cyrillic.jhf lacks, and greekc's ring (its 96th glyph) only adds the
# degree sign. --compose adds the diameter sign (U+2205 and U+2300), the final
# sigma, and Ё and ё (Е and е with a diaeresis), which no set has.
"$tool" convert-hershey --unicode --compose --name "polyglot, complex Latin, Greek and Cyrillic" \
    -o "$out/polyglot.shx" \
    "$src/greekc.jhf:stops" \
    "$src/timesr.jhf:ascii" \
    "$src/greekc.jhf:greek-alphabetical" \
    "$src/cyrillic.jhf:cyrillic" \
    "$src/cyrilc_1.jhf:cyrillic-alphabetical" \
    "$src/greekc.jhf:ascii+degree" \
    "$sym"
