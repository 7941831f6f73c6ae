#!/usr/bin/env bash
# Unpacks the Windows zip of DIST in a clean folder, builds a C host from it
# with MinGW-w64 (headers and import libraries of the zip only), and runs it
# and the zip's shx.exe under Wine. With EXPECTED,
# the host's output must equal it (the same example built natively).
#   check_windows_zip.sh DIST SOURCE_DIR [EXPECTED]
set -euo pipefail
dist=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
expected=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$work/wine WINEDEBUG=-all

zip=$(ls "$dist"/shx-*-windows-x86_64.zip)
(cd "$work" && cmake -E tar xf "$zip")
prefix=$(ls -d "$work"/shx-*-windows-x86_64)
# The host goes beside the DLLs, in bin/: the library finds the bundled
# fonts from its own folder (../share/shx/fonts).
x86_64-w64-mingw32-gcc -o "$prefix/bin/host.exe" "$source_dir/examples/c/main.c" \
    -I"$prefix/include" -L"$prefix/lib" -lshx -lvellobjects
wineboot --init > /dev/null 2>&1 || true

wine "$prefix/bin/shx.exe" --version | tr -d '\r'
wine "$prefix/bin/shx.exe" render Wine -o "$(winepath -w "$work/wine.svg" 2> /dev/null)" > /dev/null
grep -q '<path' "$work/wine.svg"
wine "$prefix/bin/host.exe" | tr -d '\r' > "$work/host.txt"
test "$(wc -l < "$work/host.txt")" -gt 20
if [ -n "$expected" ]; then
  cmp "$work/host.txt" "$expected"
  echo "the MinGW host under Wine printed what the native host printed ($(wc -l < "$expected") lines)"
fi
echo "the Windows zip served a MinGW C host and its shx.exe under Wine"
