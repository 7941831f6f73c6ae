#!/usr/bin/env bash
# Installs the npm tarball of DIST into a fresh Node project and loads it:
# the package's own tests (web/) run its API in Node and the browser.
#   check_npm.sh DIST
set -euo pipefail
dist=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tarball=$(ls "$dist"/shxfont-*.tgz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y > /dev/null
npm install --no-audit --no-fund --silent "$tarball"
version=$(sed -n 's/^project(shx VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
packed=$(node -p 'require("./node_modules/shxfont/package.json").version')
[ "$packed" = "$version" ] || { echo "the npm package says version $packed, the project $version"; exit 1; }
node --input-type=module -e '
  const shx = await import("shxfont");
  const names = Object.keys(shx).sort();
  if (names.length === 0) throw new Error("the package exports nothing");
  console.log(`shxfont loaded in Node ${process.version}: ${names.join(", ")}`);
'
echo "npm tarball $(basename "$tarball") ($(stat -c %s "$tarball") bytes) installed in a fresh project"
