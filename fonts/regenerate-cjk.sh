#!/bin/sh
# Rebuilds the bundled big fonts with the shx tool. The conversion is
# deterministic: the same tool and sources give byte-identical fonts.
#
# Single-stroke fonts (this folder), from open stroke data fetched with pip
# and npm, pinned by version and checked by checksum:
#   nippa1.shx  KanjiVG (PyPI kanjivg), code page 932
#   hanzs1.shx  hanzi-writer-data (npm), code page 936
#   hanzt1.shx  hanzi-writer-data (npm), code page 950
#   korea1.shx  Hangul composed from the jamo of hangul/jamo.src, code page 949
# each filled with the symbols drawn in symbols/cjk-symbols.src, the bundled
# linea (full-width ASCII) and polyglot (Greek, Cyrillic). Outline fonts (outline/), from freely licensed outline fonts of
# Debian (fonts-ipaexfont-gothic, fonts-wqy-zenhei):
#   outline/nippa1.shx, outline/hanzs1.shx, outline/korea1.shx
#
# usage: regenerate-cjk.sh [--strokes | --outlines] SHX_TOOL [OUTPUT_DIR]
#   --strokes   only the single-stroke fonts; --outlines only the outline fonts
#               (which need no download)
#   OUTPUT_DIR  where the fonts go (default: this folder)
# SHX_STROKE_DATA names a folder that keeps the fetched stroke data between
# runs (default: a temporary folder); SHX_JAPANESE_SOURCE and
# SHX_CHINESE_SOURCE name other copies of the outline sources.
set -eu
strokes=1
outlines=1
case "${1:-}" in
--strokes) outlines= ; shift ;;
--outlines) strokes= ; shift ;;
esac
if [ $# -lt 1 ]; then
    echo "usage: $0 [--strokes | --outlines] SHX_TOOL [OUTPUT_DIR]" >&2
    exit 2
fi
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here}
japanese=${SHX_JAPANESE_SOURCE:-/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf}
chinese=${SHX_CHINESE_SOURCE:-/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc}
for f in "$japanese" "$chinese"; do
    if [ -n "$outlines" ] && [ ! -r "$f" ]; then
        echo "$0: no $f (install fonts-ipaexfont-gothic and fonts-wqy-zenhei)" >&2
        exit 1
    fi
done

mkdir -p "$out"

regenerate_strokes() {
    kanjivg_version=20260714
    kanjivg_file=kanjivg-$kanjivg_version-py3-none-any.whl
    kanjivg_sha256=5190e7ec4eb513dbe6865b2ed52c58287fc10ea514b9409e4cf66ce7db41644d
    hanzi_version=2.0.1
    hanzi_file=hanzi-writer-data-$hanzi_version.tgz
    hanzi_sha256=72baf3d82b114e60d6e40ea05f24d2262a05cd39d544e2f322ba2fceb7beff15

    if [ -n "${SHX_STROKE_DATA:-}" ]; then
        data=$SHX_STROKE_DATA
        mkdir -p "$data"
    else
        data=$(mktemp -d "${TMPDIR:-/tmp}/shx-stroke-data-XXXXXX")
        trap 'rm -rf "$data"' EXIT
    fi
    data=$(cd "$data" && pwd)

    # pip from the Python at hand, or from a virtual environment of its own
    # where that Python has none (Debian's).
    if [ ! -f "$data/$kanjivg_file" ]; then
        pip="python3 -m pip"
        if ! python3 -m pip --version > /dev/null 2>&1; then
            [ -x "$data/venv/bin/python" ] || python3 -m venv "$data/venv"
            pip="$data/venv/bin/python -m pip"
        fi
        $pip download -q --disable-pip-version-check --no-deps --only-binary=:all: "kanjivg==$kanjivg_version" \
            -d "$data"
    fi
    if [ ! -f "$data/$hanzi_file" ]; then
        (cd "$data" && npm pack -q --silent "hanzi-writer-data@$hanzi_version" > /dev/null)
    fi
    printf '%s  %s\n%s  %s\n' "$kanjivg_sha256" "$data/$kanjivg_file" "$hanzi_sha256" "$data/$hanzi_file" |
        sha256sum -c --quiet -
    # Unpacked once per folder of data (into a fresh folder, then moved in
    # place), so that runs sharing the data never see it half there.
    if [ ! -d "$data/kanjivg" ]; then
        rm -rf "$data/kanjivg.part"
        python3 -m zipfile -e "$data/$kanjivg_file" "$data/kanjivg.part"
        mv "$data/kanjivg.part" "$data/kanjivg"
    fi
    if [ ! -d "$data/package" ]; then
        rm -rf "$data/package.part"
        mkdir "$data/package.part"
        tar -xzf "$data/$hanzi_file" -C "$data/package.part"
        mv "$data/package.part/package" "$data/package"
        rmdir "$data/package.part"
    fi

    # The licences, with what was taken and how it was changed.
    {
        cat <<END
nippa1.shx, the Japanese single-stroke big font of shx
======================================================

Its kanji and kana are made from KanjiVG (Kanji Vector Graphics), version
$kanjivg_version as the kanjivg package publishes it, copyright Ulrich Apel
and the KanjiVG contributors, https://kanjivg.tagaini.net, released under the
Creative Commons Attribution-Share Alike 3.0 licence
(http://creativecommons.org/licenses/by-sa/3.0/).

How it was changed: each stroke's centre line was flattened into straight
segments within 0.004 em, snapped to the font's grid and written as an SHX
big font for code page 932 (fonts/regenerate-cjk.sh, shx convert-strokes).
The symbols (box drawing, arrows, shapes, brackets, marks, mathematical
signs) are drawn for shx in fonts/symbols/cjk-symbols.src. The full-width
Latin letters, digits and signs, and the Greek and Cyrillic letters, come
from the bundled fonts linea and polyglot, which are made from the Hershey
fonts (see README for their acknowledgement).

As the licence asks, this font is distributed under the same licence, whose
text follows.

END
        cat "$data/kanjivg/kanjivg-$kanjivg_version.dist-info/licenses/COPYING"
    } > "$out/LICENSE-nippa1.txt"
    {
        cat <<END
hanzs1.shx and hanzt1.shx, the Chinese single-stroke big fonts of shx
=====================================================================

Their hanzi are made from the stroke data of Make Me a Hanzi
(https://github.com/skishore/makemeahanzi), as hanzi-writer-data version
$hanzi_version publishes it (https://github.com/chanind/hanzi-writer-data),
which derives from the fonts of Arphic Technology and is distributed under
the Arphic Public License, whose text follows.

How it was changed: each stroke's centre line ("medians") was snapped to the
font's grid and written as an SHX big font for code page 936 (hanzs1) and
950 (hanzt1) (fonts/regenerate-cjk.sh, shx convert-strokes). The symbols
(box drawing, arrows, shapes, brackets, marks, mathematical signs) are drawn
for shx in fonts/symbols/cjk-symbols.src. The full-width Latin letters,
digits and signs, and the Greek and Cyrillic letters, come from the bundled
fonts linea and polyglot, which are made from the Hershey fonts (see README
for their acknowledgement).

END
        cat "$data/package/ARPHICPL.TXT"
    } > "$out/LICENSE-hanzs1-hanzt1.txt"
    cat > "$out/LICENSE-korea1.txt" <<END
korea1.shx, the Korean single-stroke big font of shx
====================================================

Its Hangul syllables and letters are composed from the letters (jamo) drawn
for shx in fonts/hangul/jamo.src, and its symbols are those drawn for shx in
fonts/symbols/cjk-symbols.src, both under the licence of shx (the MIT
licence, LICENSE at the top of the source tree). The full-width Latin
letters, digits and signs, and the Greek and Cyrillic letters, come from the
bundled fonts linea and polyglot, which are made from the Hershey fonts (see
README for their acknowledgement).
END

    # Single strokes: the em is 30 font units and the tolerance 0.004 em, as for
    # the outline fonts; the fonts of the Hershey data give what the stroke data
    # lacks (the Chinese fonts take nothing from KanjiVG, whose share-alike
    # licence is not theirs).
    symbols=$here/symbols/cjk-symbols.src
    linea=$here/linea.shx
    polyglot=$here/polyglot.shx
    "$tool" convert-strokes "$data/kanjivg" "$symbols" "$linea" "$polyglot" --bigfont 932 \
        --name "nippa1, Japanese single-stroke, from KanjiVG" -o "$out/nippa1.shx" > /dev/null
    "$tool" convert-strokes "$data/package" "$symbols" "$linea" "$polyglot" --bigfont 936 \
        --name "hanzs1, simplified Chinese single-stroke, from Make Me a Hanzi" -o "$out/hanzs1.shx" > /dev/null
    "$tool" convert-strokes "$data/package" "$symbols" "$linea" "$polyglot" --bigfont 950 \
        --name "hanzt1, traditional Chinese single-stroke, from Make Me a Hanzi" -o "$out/hanzt1.shx" > /dev/null
    "$tool" convert-strokes "jamo:$here/hangul/jamo.src" "$symbols" "$linea" "$polyglot" --bigfont 949 \
        --name "korea1, Korean single-stroke" -o "$out/korea1.shx" > /dev/null
}

regenerate_outlines() {
    mkdir -p "$out/outline"
    # Outlines: the em is 30 font units, so the capitals of the bundled fonts (21
    # units) stand beside the ideographs as in the outline fonts. The tolerance,
    # 0.004 em, keeps every glyph within a hundredth of its stroke width of the
    # outline; the results stay well under the library's 4 MiB store.
    "$tool" convert-outline "$japanese" --bigfont 932 --name "nippa1, Japanese gothic" -o "$out/outline/nippa1.shx" \
        > /dev/null
    "$tool" convert-outline "$chinese" --face 0 --bigfont 936 --name "hanzs1, simplified Chinese sans" \
        -o "$out/outline/hanzs1.shx" > /dev/null
    "$tool" convert-outline "$chinese" --face 0 --bigfont 949 --name "korea1, Korean sans" \
        -o "$out/outline/korea1.shx" > /dev/null
}

if [ -n "$strokes" ]; then regenerate_strokes; fi
if [ -n "$outlines" ]; then regenerate_outlines; fi
