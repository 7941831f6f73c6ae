#!/usr/bin/env bash
# Installs the .debs of DIST through apt on this machine, builds a C++ host
# (find_package(shx)), the text API's C++ example and a C host (pkg-config)
# against the installed packages, runs them and the installed tool, and
# removes the packages again. Needs root (or sudo).
#   check_debs.sh DIST SOURCE_DIR [OUT]   OUT receives the C host's output
set -euo pipefail
dist=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
out=${3:-}
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
packages="libshx1 libshx-dev shx shx-fonts shx-doc"
cleanup() {
  $sudo apt-get purge -y -qq $packages > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

$sudo apt-get install -y -qq --no-install-recommends "$dist"/*.deb > "$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; exit 1; }
dpkg-query -W -f='${Package} ${Version}\n' $packages

# The tool, its man page and the bundled fonts.
shx --version
man -w shx > /dev/null
shx render -f linea -b nippa1 "Debian 日本" -o "$work/tool.svg"
grep -q '<path' "$work/tool.svg"
test -f /usr/share/doc/shx/api/html/index.html

# A C++ host through find_package(shx), with nothing but the packages.
cp -r "$source_dir/examples/host" "$source_dir/examples/text" "$work/"
for example in host text; do
  cmake -S "$work/$example" -B "$work/$example/build" > "$work/$example.log" 2>&1 &&
    cmake --build "$work/$example/build" >> "$work/$example.log" 2>&1 || { cat "$work/$example.log"; exit 1; }
done
"$work/host/build/example_host" /usr/share/shx/fonts/linea.shx Hi | tail -n 1
"$work/text/build/example_text" > "$work/text.svg"
grep -q '<path' "$work/text.svg"

# A C host through pkg-config.
# shellcheck disable=SC2046
cc -o "$work/host-c" "$source_dir/examples/c/main.c" $(pkg-config --cflags --libs shx)
"$work/host-c" > "$work/c.txt"
test "$(wc -l < "$work/c.txt")" -gt 20
[ -z "$out" ] || cp "$work/c.txt" "$out"
echo "the .debs installed through apt; the tool, a C++ host, the text example and a C host ran"
