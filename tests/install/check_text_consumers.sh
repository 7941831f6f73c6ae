#!/usr/bin/env bash
# Installs the built library into a scratch prefix and builds the text API's
# C++ and C examples outside the project tree: both find the bundled fonts
# installed beside the library, and both lay out the same geometry.
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" > "$work/install.log"
test -f "$work/prefix/share/shx/fonts/linea.shx"
libdir=$(ls -d "$work"/prefix/lib*/ | head -n 1)
for example in text c; do
  cp -r "$source_dir/examples/$example" "$work/$example"
  cmake -S "$work/$example" -B "$work/$example/build" -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/$example.log"
  cmake --build "$work/$example/build" >> "$work/$example.log"
done
LD_LIBRARY_PATH="$libdir" "$work/text/build/example_text" > "$work/text.svg"
grep -q '<path' "$work/text.svg"
LD_LIBRARY_PATH="$libdir" "$work/c/build/example_c" > "$work/c.txt"
test "$(wc -l < "$work/c.txt")" -gt 20
# The same segments, one written by the library's SVG writer (a straight
# piece "L" each) and one listed.
svg_segments=$(grep -o 'L' "$work/text.svg" | wc -l)
test "$svg_segments" -eq "$(wc -l < "$work/c.txt")"
# The bundled fonts come from beside the installed library, not from the
# source tree the library was built in: with another font installed under
# linea's name the same program draws other strokes.
cp "$work/prefix/share/shx/fonts/scripta.shx" "$work/prefix/share/shx/fonts/linea.shx"
LD_LIBRARY_PATH="$libdir" "$work/text/build/example_text" > "$work/other.svg"
grep -q '<path' "$work/other.svg"
if cmp -s "$work/text.svg" "$work/other.svg"; then
  echo "the installed library drew linea from somewhere other than its installed fonts" >&2
  exit 1
fi
echo "text API consumers (C++ and C) built against the installed package and ran"
