#!/usr/bin/env bash
# Installs into a prefix outside the system paths, moves the whole prefix
# elsewhere, and runs what is in it with no LD_LIBRARY_PATH: the installed
# tool through its relative RPATH, a C host linked through pkg-config with
# the .pc file's rpath variable, a C++ host through find_package(shx).
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset LD_LIBRARY_PATH

cmake --install "$build_dir" --prefix "$work/staged/opt/shx" > "$work/install.log"
mv "$work/staged/opt/shx" "$work/moved"
prefix=$work/moved
libdir=$(dirname "$(ls "$prefix"/lib*/libshx.so)")

runpath=$(readelf -d "$prefix/bin/shx" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = "\$ORIGIN/../${libdir##"$prefix"/}" ] || { echo "bin/shx RUNPATH: '$runpath'"; exit 1; }
"$prefix/bin/shx" --version
"$prefix/bin/shx" render "Moved" -o "$work/moved.svg"
grep -q '<path' "$work/moved.svg"

export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
cc -o "$work/host-c" "$source_dir/examples/c/main.c" $(pkg-config --cflags --libs shx) $(pkg-config --variable=rpath shx)
"$work/host-c" > "$work/c.txt"
test "$(wc -l < "$work/c.txt")" -gt 20

cp -r "$source_dir/examples/host" "$work/host"
cmake -S "$work/host" -B "$work/host/build" -DCMAKE_PREFIX_PATH="$prefix" > "$work/host.log"
cmake --build "$work/host/build" >> "$work/host.log"
"$work/host/build/example_host" "$prefix/share/shx/fonts/linea.shx" Hi | tail -n 1
echo "a moved prefix runs without LD_LIBRARY_PATH: the tool, a pkg-config C host, a CMake C++ host"
