#!/bin/sh
# Builds the font viewer: the WebAssembly module (with Emscripten) and the
# static page, assembled in web/dist (or the folder given). Serve that folder
# with any static server, for example: python3 -m http.server -d web/dist 8000
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${1:-$root/web/dist}
build=${SHX_WEB_BUILD_DIR:-$root/build-web/wasm}
jobs=${SHX_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Debian's Emscripten runs its JavaScript compiler with the system Node.js,
# which does not look in Debian's module folder (where acorn lives) by itself.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
command -v emcc > /dev/null || { echo "web/build.sh: emcc not found: run scripts/install-web-deps.sh" >&2; exit 1; }

cmake -S "$root/web" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/wasm-toolchain.cmake" > /dev/null
cmake --build "$build" -j "$jobs" > "$build/build.log" 2>&1 || { cat "$build/build.log" >&2; exit 1; }

# Assemble into a fresh folder beside the target, then swap it in, so a failed
# build never leaves a half-written page.
tmp="$dist.tmp.$$"
trap 'rm -rf "$tmp"' EXIT
rm -rf "$tmp"
mkdir -p "$tmp/fonts"
cp "$root"/web/src/*.html "$root"/web/src/*.css "$root"/web/src/*.js "$tmp/"
cp "$build/libshx.js" "$build/libshx.wasm" "$tmp/"
# The bundled fonts with their acknowledgements and licences, and a list of
# them with their kinds (from their signatures), so that the page fetches a
# font only when it is chosen.
cp "$root"/fonts/*.shx "$tmp/fonts/"
cp "$root/fonts/README" "$tmp/fonts/README.txt"
for f in "$root"/fonts/LICENSE*; do
  if [ -e "$f" ]; then cp "$f" "$tmp/fonts/"; fi
done
for f in "$tmp"/fonts/*.shx; do
  case $(head -c 18 "$f") in
    *bigfont) kind=bigfont ;;
    *unifont) kind=unifont ;;
    *) kind=shapes ;;
  esac
  echo "$(basename "$f") $kind"
done > "$tmp/fonts/index.txt"
rm -rf "$dist"
mv "$tmp" "$dist"
echo "web/build.sh: the page is in $dist"
