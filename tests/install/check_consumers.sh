#!/usr/bin/env bash
# Installs the built library into a scratch prefix and builds the example host
# outside the project tree twice: through find_package(shx) and through pkg-config.
set -euo pipefail
build_dir=$1
source_dir=$2
font=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" > "$work/install.log"
cp -r "$source_dir/examples/host" "$work/host"
libdir=$(ls -d "$work"/prefix/lib*/ | head -n 1)

cmake -S "$work/host" -B "$work/host/build" -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/cmake.log"
cmake --build "$work/host/build" > "$work/build.log"
LD_LIBRARY_PATH="$libdir" "$work/host/build/example_host" "$font" Hi > "$work/cmake-run.log"

PKG_CONFIG_PATH="$libdir/pkgconfig" c++ -std=c++17 "$work/host/main.cpp" -o "$work/host-pc" \
    $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs shx)
LD_LIBRARY_PATH="$libdir" "$work/host-pc" "$font" Hi > "$work/pc-run.log"

cmp "$work/cmake-run.log" "$work/pc-run.log"
tail -n 1 "$work/cmake-run.log"
echo "find_package and pkg-config consumers built and ran"
