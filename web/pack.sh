#!/bin/sh
# Builds the WebAssembly module (with Emscripten) and packs the npm package
# `shxfont` around it into DIR (default: the current folder):
#   web/pack.sh [DIR]
# The tarball's path is the last line printed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dest=${1:-.}
build=${SHX_WEB_BUILD_DIR:-$root/build-web/wasm}
jobs=${SHX_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Debian's Emscripten runs its JavaScript compiler with the system Node.js,
# which does not look in Debian's module folder (where acorn lives) by itself.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
command -v emcc > /dev/null || { echo "web/pack.sh: emcc not found: run scripts/install-web-deps.sh" >&2; exit 1; }
command -v npm > /dev/null || { echo "web/pack.sh: npm not found: run scripts/install-web-deps.sh" >&2; exit 1; }

mkdir -p "$build" "$dest"
dest=$(cd "$dest" && pwd)
cmake -S "$root/web" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm-toolchain.cmake" > /dev/null
cmake --build "$build" -j "$jobs" > "$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }

# The package's files, gathered fresh each time so that nothing stale is packed.
pkg="$build/package"
rm -rf "$pkg"
mkdir -p "$pkg"
cp "$build/package.json" "$build/version.js" "$build/libshx.js" "$build/libshx.wasm" "$pkg/"
cp "$root/web/package/index.js" "$root/web/package/index.d.ts" "$root/web/package/README.md" "$pkg/"
cp "$root/LICENSE" "$pkg/"
tarball=$(cd "$pkg" && npm pack --silent --pack-destination "$dest" 2> "$build/pack.log" | tail -n 1) ||
  { cat "$build/pack.log" >&2; exit 1; }
echo "$dest/$tarball"
