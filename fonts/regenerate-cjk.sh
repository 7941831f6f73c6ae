#!/bin/sh
# Rebuilds the bundled big fonts from freely licensed outline fonts of Debian
# (fonts-ipaexfont-gothic, fonts-wqy-zenhei) with the shx tool. The
# conversion is deterministic: the same tool and sources give byte-identical
# fonts.
#
# usage: regenerate-cjk.sh SHX_TOOL [OUTPUT_DIR]
#   OUTPUT_DIR  where the fonts go (default: this folder)
# SHX_JAPANESE_SOURCE and SHX_CHINESE_SOURCE name other copies of the sources.
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 SHX_TOOL [OUTPUT_DIR]" >&2
    exit 2
fi
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here}
japanese=${SHX_JAPANESE_SOURCE:-/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf}
chinese=${SHX_CHINESE_SOURCE:-/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc}
for f in "$japanese" "$chinese"; do
    if [ ! -r "$f" ]; then
        echo "$0: no $f (install fonts-ipaexfont-gothic and fonts-wqy-zenhei)" >&2
        exit 1
    fi
done
mkdir -p "$out"

# The em is 30 font units, so the capitals of the bundled fonts (21 units)
# stand beside the ideographs as in the outline fonts. The tolerance, 0.004
# em, keeps every glyph within a hundredth of its stroke width of the
# outline; the results stay well under the library's 4 MiB store.
"$tool" convert-outline "$japanese" --bigfont 932 --name "nippa1, Japanese gothic" -o "$out/nippa1.shx" > /dev/null
"$tool" convert-outline "$chinese" --face 0 --bigfont 936 --name "hanzs1, simplified Chinese sans" \
    -o "$out/hanzs1.shx" > /dev/null
"$tool" convert-outline "$chinese" --face 0 --bigfont 949 --name "korea1, Korean sans" \
    -o "$out/korea1.shx" > /dev/null
