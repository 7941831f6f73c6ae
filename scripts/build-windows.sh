#!/usr/bin/env bash
# Cross-builds the DLLs, the shx tool and the tests for 64-bit Windows with
# MinGW-w64 and runs the test suite under Wine.
#   scripts/build-windows.sh [NATIVE_BUILD_DIR]
# With a native build directory (default build) the suite includes the
# cross-check of the two platform layers' code pages, and the tool's tests
# run on the Windows tool.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-windows
native=${1:-build}
jobs=$(nproc)
[ "$jobs" -gt 4 ] && [ -z "${CI:-}" ] && jobs=4

# Wine keeps its own prefix in the build tree and says nothing of its own.
export WINEPREFIX=${WINEPREFIX:-$PWD/$out/wine}
export WINEDEBUG=${WINEDEBUG:--all}

# CLI11 and nlohmann's JSON reader are header-only: the tool takes their
# headers from the build machine, alone in a folder so no other host header
# reaches the Windows compilers.
mkdir -p "$out/host-include"
rm -rf "$out/host-include/CLI" "$out/host-include/nlohmann"
cp -r /usr/include/CLI "$out/host-include/CLI"
cp -r /usr/include/nlohmann "$out/host-include/nlohmann"

crosscheck=
if [ -x "$native/bin/codepage_dump" ]; then
  crosscheck=-DSHX_CROSSCHECK_NATIVE=$(cd "$native/bin" && pwd)/codepage_dump
fi
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DSHX_GTEST_SOURCE_DIR=/usr/src/googletest -DSHX_CLI11_INCLUDE="$PWD/$out/host-include" \
    -DSHX_JSON_INCLUDE="$PWD/$out/host-include" -DSHX_BUILD_TOOLS=ON \
    $crosscheck > /dev/null
wineboot --init > /dev/null 2>&1 || true
cmake --build "$out" -j "$jobs" > "$out/build.log" 2>&1 || { tail -n 40 "$out/build.log"; exit 1; }
# A loaded machine now and then fails to start a program under Wine at all
# (the test fails in no time, with no output): such a test gets one more run.
ctest --test-dir "$out" -j "$jobs" --output-on-failure --repeat until-pass:2

# The tool's tests need the native build's test libraries (tinyxml2, libpng,
# an SVG renderer): the native tests run the Windows tool, through Wine.
if [ -x "$native/bin/tools_tests" ]; then
  printf '#!/bin/sh\nexec wine "%s/bin/shx.exe" "$@"\n' "$PWD/$out" > "$out/shx-wine"
  chmod +x "$out/shx-wine"
  echo "== the tool's tests, run on shx.exe under Wine"
  SHX_TOOL_UNDER_TEST="$PWD/$out/shx-wine" SHX_TOOL_UNDER_TEST_WINDOWS=1 "$native/bin/tools_tests" --gtest_brief=1
fi

# Installed under folders named beyond ASCII, shx.exe finds its bundled fonts
# and opens what it is given there.
prefix="$PWD/$out/install/Caf$(printf '\303\251')/$(printf '\346\227\245\346\234\254')"
rm -rf "$PWD/$out/install"
cmake --install "$out" --prefix "$prefix" > /dev/null
echo "== the installed shx.exe in $prefix"
listed=$(cd / && wine "$prefix/bin/shx.exe" fonts)
echo "$listed" | grep -q "^linea .*shapes font .*bundled" || { echo "no bundled linea in: $listed"; exit 1; }
if echo "$listed" | grep -q damaged; then echo "fonts listed as damaged: $listed"; exit 1; fi
(cd / && wine "$prefix/bin/shx.exe" render "Hello" -o "$prefix/hello.svg" &&
    wine "$prefix/bin/shx.exe" info "$prefix/share/shx/fonts/linea.shx" > /dev/null)
grep -q "<path" "$prefix/hello.svg" || { echo "the installed tool drew nothing"; exit 1; }
echo "the installed tool found and drew its bundled fonts"
