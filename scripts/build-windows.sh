#!/usr/bin/env bash
# Cross-builds the DLLs, the shx tool and the tests for 64-bit Windows with
# MinGW-w64 and runs the test suite under Wine.
#   scripts/build-windows.sh [NATIVE_BUILD_DIR]
# With a native build directory (default build, when it holds codepage_dump)
# the suite includes the cross-check of the two platform layers' code pages.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-windows
native=${1:-build}
jobs=$(nproc)
[ "$jobs" -gt 4 ] && [ -z "${CI:-}" ] && jobs=4

# Wine keeps its own prefix in the build tree and says nothing of its own.
export WINEPREFIX=${WINEPREFIX:-$PWD/$out/wine}
export WINEDEBUG=${WINEDEBUG:--all}

# CLI11 is header-only: the tool takes its headers from the build machine,
# alone in a folder so no other host header reaches the Windows compilers.
mkdir -p "$out/host-include"
rm -rf "$out/host-include/CLI"
cp -r /usr/include/CLI "$out/host-include/CLI"

crosscheck=
if [ -x "$native/bin/codepage_dump" ]; then
  crosscheck=-DSHX_CROSSCHECK_NATIVE=$(cd "$native/bin" && pwd)/codepage_dump
fi
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DSHX_GTEST_SOURCE_DIR=/usr/src/googletest -DSHX_CLI11_INCLUDE="$PWD/$out/host-include" \
    $crosscheck > /dev/null
wineboot --init > /dev/null 2>&1 || true
cmake --build "$out" -j "$jobs" > "$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; exit 1; }
ctest --test-dir "$out" -j "$jobs" --output-on-failure
