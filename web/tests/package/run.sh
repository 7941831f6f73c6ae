#!/bin/sh
# Installs the packed npm package into a fresh Node project and runs its
# tests there with Node's test runner, then type-checks a TypeScript user of
# its declarations:
#   web/tests/package/run.sh TARBALL TOOL OUT
# TARBALL may be the folder web/pack.sh packed into (its one tarball).
# TOOL (the native shx tool) compiles the fixture fonts and is what the
# layouts are compared with; OUT is a scratch folder, made afresh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
tarball=$1
tool=$2
out=$3
if [ -d "$tarball" ]; then
  set -- "$tarball"/shxfont-*.tgz
  [ $# -eq 1 ] && [ -f "$1" ] || { echo "web/tests/package: not one tarball in $tarball" >&2; exit 1; }
  tarball=$1
fi
# The project is made elsewhere: paths given relative to here must still hold there.
absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
tarball=$(absolute "$tarball")
case $tool in */*) tool=$(absolute "$tool") ;; esac
rm -rf "$out"
mkdir -p "$out/project/tests" "$out/fonts"
for src in "$here"/../fonts/*.src; do
  "$tool" compile "$src" -o "$out/fonts/$(basename "$src" .src).shx" > /dev/null
done
cd "$out/project"
echo '{"name": "shxfont-user", "private": true, "type": "module"}' > package.json
# The tarball has no dependencies: nothing is fetched.
npm install --offline --no-audit --no-fund --silent "$tarball"
cp "$here"/*.test.mjs "$here/types.ts" "$here/tsconfig.json" tests/
SHX_ROOT="$root" SHX_FIXTURES="$out/fonts" SHX_TOOL="$tool" node --expose-gc --test tests/
if command -v tsc > /dev/null; then
  (cd tests && tsc -p tsconfig.json)
  echo "web/tests/package: the declarations type-check"
else
  echo "web/tests/package: no tsc (node-typescript): the declarations were not type-checked" >&2
  exit 1
fi
