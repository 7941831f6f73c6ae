#!/bin/sh
# Builds the font viewer: the npm package shxfont (web/pack.sh), unpacked
# beside the static page, assembled in web/dist (or the folder given). Serve
# that folder with any static server, for example:
#   python3 -m http.server -d web/dist 8000
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dist=${1:-$root/web/dist}
build=${SHX_WEB_BUILD_DIR:-$root/build-web/wasm}
mkdir -p "$build/tarball"
rm -f "$build"/tarball/*.tgz
tarball=$(SHX_WEB_BUILD_DIR="$build" sh "$root/web/pack.sh" "$build/tarball" | tail -n 1)

# Assemble into a fresh folder beside the target, then swap it in, so a failed
# build never leaves a half-written page.
tmp="$dist.tmp.$$"
trap 'rm -rf "$tmp"' EXIT
rm -rf "$tmp"
mkdir -p "$tmp/fonts" "$tmp/shxfont"
cp "$root"/web/src/*.html "$root"/web/src/*.css "$root"/web/src/*.js "$tmp/"
# The page runs the package as users install it: the packed tarball's files.
tar -xzf "$tarball" -C "$tmp/shxfont" --strip-components=1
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
