#!/bin/sh
# Draws the README's picture of the single-stroke big fonts: a Japanese, a
# simplified Chinese, a traditional Chinese and a Korean line, each set in
# linea with its big font, and below them the Japanese line in the outline
# font for comparison. Writes docs/cjk-sample.svg.
#   scripts/cjk-sample.sh SHX_TOOL
set -eu
tool=$1
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/shx-cjk-sample-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$tool" render -H 10 -f linea -b nippa1 "日本語の一筆書き、Single stroke 2027" -o "$work/1.svg"
"$tool" render -H 10 -f linea -b hanzs1 "简体中文的单线字体，绘图仪一笔画成" -o "$work/2.svg"
"$tool" render -H 10 -f linea -b hanzt1 "繁體中文的單線字體，繪圖儀一筆畫成" -o "$work/3.svg"
"$tool" render -H 10 -f linea -b korea1 "한국어 단선 글꼴, 플로터로 한 번에" -o "$work/4.svg"
"$tool" render -H 10 -f linea -b outline/nippa1 "日本語の一筆書き、Single stroke 2027" -o "$work/5.svg"
# One picture: each line's drawing moved below the one before it.
python3 - "$work" "$root/docs/cjk-sample.svg" <<'END'
import re, sys
work, out = sys.argv[1], sys.argv[2]
parts, y, width = [], 0.0, 0.0
for i in range(1, 6):
    svg = open(f"{work}/{i}.svg", encoding="utf-8").read()
    x0, y0, w, h = (float(v) for v in re.search(r'viewBox="([^"]*)"', svg).group(1).split())
    body = svg[svg.index("<g"):svg.rindex("</svg>")]
    gap = 6 if i == 5 else 0
    parts.append(f'<g transform="translate({-x0:g},{y + gap - y0:g})">\n{body}</g>\n')
    y += h + gap
    width = max(width, w)
open(out, "w", encoding="utf-8").write(
    f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{width * 4:g}" height="{y * 4:g}" '
    f'viewBox="0 0 {width:g} {y:g}">\n<rect width="100%" height="100%" fill="#ffffff"/>\n' + "".join(parts) + "</svg>\n")
END
