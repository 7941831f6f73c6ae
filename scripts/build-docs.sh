#!/usr/bin/env bash
# Builds the API reference into build-docs/site/, one folder:
#   scripts/build-docs.sh
#   build-docs/site/index.html     the start page
#   build-docs/site/cpp/           the C and C++ headers (Doxygen)
#   build-docs/site/python/        the Python package shxfont (pdoc, from its docstrings and stubs)
#   build-docs/site/js/            the npm package shxfont (typedoc, from its index.d.ts)
# Needs doxygen (scripts/install-deps-debian.sh --tests), Python 3 with venv
# and, for the JavaScript part, npm; the Python tools come from the index
# (pinned in scripts/release-requirements.txt). The Python package is taken
# from a wheel in dist/ when scripts/release.sh made one, else built here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-docs
site=$out/site
version=$(sed -n 's/^project(shx VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
rm -rf "$site"
mkdir -p "$site"

echo "== C and C++ (Doxygen)"
cmake -S "$root" -B "$out/cmake" -DSHX_BUILD_TESTS=OFF -DSHX_BUILD_TOOLS=OFF > "$out/cmake.log"
cmake --build "$out/cmake" --target shx_api_reference > "$out/doxygen.log" 2>&1 || { cat "$out/doxygen.log"; exit 1; }
cp -r "$out/cmake/api-reference/cpp/html" "$site/cpp"

echo "== Python (pdoc)"
venv=$out/venv
[ -x "$venv/bin/python" ] || python3 -m venv "$venv"
pdoc_pin=$(grep '^pdoc==' "$root/scripts/release-requirements.txt")
"$venv/bin/python" -m pip install -q --disable-pip-version-check "$pdoc_pin"
if ls "$root"/dist/shxfont-*.whl > /dev/null 2>&1; then
  "$venv/bin/python" -m pip install -q --disable-pip-version-check --only-binary :all: \
      --find-links "$root/dist" --force-reinstall "shxfont==$version"
else
  "$venv/bin/python" -m pip install -q --disable-pip-version-check --force-reinstall "$root"
fi
(cd "$out" && "$venv/bin/python" -m pdoc --output-directory "$site/python" shxfont)

echo "== JavaScript (typedoc)"
declarations=$root/web/package/index.d.ts
if [ -f "$declarations" ] && command -v npm > /dev/null; then
  node_tools=$out/node
  mkdir -p "$node_tools"
  [ -f "$node_tools/package.json" ] || (cd "$node_tools" && npm init -y > /dev/null)
  (cd "$node_tools" && npm install --no-audit --no-fund --silent typedoc@0.28 typescript@5)
  cat > "$node_tools/tsconfig.json" <<JSON
{ "compilerOptions": { "module": "nodenext", "moduleResolution": "nodenext", "target": "es2022",
                       "skipLibCheck": true, "noEmit": true },
  "files": ["$declarations"] }
JSON
  "$node_tools/node_modules/.bin/typedoc" --tsconfig "$node_tools/tsconfig.json" \
      --name "shxfont $version" --readme none --out "$site/js" "$declarations" > "$out/typedoc.log" 2>&1 ||
    { cat "$out/typedoc.log"; exit 1; }
  js_entry='<li><a href="js/index.html">JavaScript</a>: the npm package <code>shxfont</code> (WebAssembly), in browsers and Node</li>'
else
  echo "no web/package/index.d.ts (or no npm): the JavaScript reference is left out"
  js_entry='<li>JavaScript: not built (no <code>web/package/index.d.ts</code> in this tree)</li>'
fi

cat > "$site/index.html" <<HTML
<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>shx $version API reference</title>
<style>body{font-family:sans-serif;max-width:40em;margin:3em auto;line-height:1.5}</style></head>
<body>
<h1>shx $version API reference</h1>
<p>shx reads SHX shape fonts and turns text into vector geometry.</p>
<ul>
<li><a href="cpp/index.html">C and C++</a>: the library's headers (<code>shx/text.h</code>, <code>shx/shx_c.h</code>, the drawing API, the font model)</li>
<li><a href="python/shxfont.html">Python</a>: the package <code>shxfont</code></li>
$js_entry
</ul>
</body>
</html>
HTML
echo "API reference in $site/index.html"
