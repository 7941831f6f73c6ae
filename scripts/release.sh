#!/usr/bin/env bash
# Makes every artifact of a release from the committed tree (HEAD) into dist/:
#   scripts/release.sh
#   dist/shx-VERSION.tar.gz            the source
#   dist/shxfont-VERSION.tar.gz        the Python sdist
#   dist/shxfont-VERSION-*.whl         wheels: cp310, cp311, and cp312-abi3 for 3.12 and later
#   dist/shxfont-VERSION.tgz           the npm package (web/pack.sh)
#   dist/*.deb                         the Debian packages
#   dist/shx-VERSION-windows-x86_64.zip  DLLs, import libraries, headers, shx.exe, fonts, licences
#   dist/SHA256SUMS
# scripts/install-release-deps.sh installs what it needs (and
# scripts/install-web-deps.sh what the npm package needs). Each part is also
# checked here: auditwheel repairs the wheels to the manylinux tag this
# machine's glibc allows, abi3audit checks the stable-ABI wheel, twine the
# sdist and the wheels, lintian the .debs (no errors). .ci/release installs
# each artifact in a clean place and runs its tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools=$root/build-release/venv/bin
[ -x "$tools/python" ] || { echo "release.sh: no build-release/venv: run scripts/install-release-deps.sh" >&2; exit 1; }
export PATH="$tools:$PATH"  # patchelf for auditwheel
version=$(sed -n 's/^project(shx VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist=$root/dist
work=$root/build-release/work
# The parts run side by side, so each takes a share of the cores.
jobs=$(( $(nproc) / 2 > 1 ? $(nproc) / 2 : 1 ))
rm -rf "$dist" "$work"
mkdir -p "$dist" "$work"
[ -z "$(git status --porcelain --untracked-files=no)" ] || echo "release.sh: uncommitted changes are left out: it packs HEAD"

step() { echo "== $*"; }

# The source: exactly the committed files, in shx-VERSION/.
step "source tarball"
git archive --format=tar.gz --prefix="shx-$version/" -o "$dist/shx-$version.tar.gz" HEAD
tar -xzf "$dist/shx-$version.tar.gz" -C "$work"
src=$work/shx-$version

python_artifacts() {
  "$tools/python" -m build --sdist --outdir "$dist" "$src" > "$work/sdist.log" 2>&1 ||
    { cat "$work/sdist.log"; return 1; }
  local sdist=$dist/shxfont-$version.tar.gz
  # One wheel per interpreter that needs its own: 3.10, 3.11, and 3.12 for
  # the stable ABI that serves 3.12 and later. Each builds from the sdist.
  local pids=() v py
  while read -r v py; do
    [ "$v" = 3.13 ] && continue
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs "$py" -m pip wheel -q --no-deps --disable-pip-version-check \
        -w "$work/wheels-raw" "$sdist" > "$work/wheel-$v.log" 2>&1 &
    pids+=($!)
  done < <(scripts/find-pythons.sh)
  for pid in "${pids[@]}"; do wait "$pid" || { cat "$work"/wheel-*.log; return 1; }; done
  local wheel tag
  for wheel in "$work"/wheels-raw/*.whl; do
    tag=$(auditwheel show "$wheel" | tr -d '\n' | sed -n 's/.*platform tag: *"\([^"]*\)".*/\1/p')
    [ -n "$tag" ] || { auditwheel show "$wheel"; return 1; }
    auditwheel repair --plat "$tag" -w "$dist" "$wheel" 2>&1 | tail -n 1
  done
  abi3audit --strict --summary "$dist"/shxfont-*-abi3-*.whl
  twine check --strict "$dist"/shxfont-*.whl "$sdist"
}

debian_packages() {
  mkdir -p "$work/debian"
  cp -a "$src" "$work/debian/"
  (cd "$work/debian/shx-$version" && dpkg-buildpackage -us -uc -b -j"$jobs") > "$work/debian.log" 2>&1 ||
    { tail -n 60 "$work/debian.log"; return 1; }
  lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$work"/debian/*.changes
  find "$work/debian" -maxdepth 1 -name '*.deb' ! -name '*-dbgsym_*' -exec cp {} "$dist/" \;
}

windows_zip() {
  local build=$work/windows prefix=$work/windows-prefix name=shx-$version-windows-x86_64
  mkdir -p "$build/host-include"
  # CLI11 and nlohmann's JSON reader are header-only: the build machine's
  # headers, alone in a folder that no other host header reaches.
  cp -r /usr/include/CLI /usr/include/nlohmann "$build/host-include/"
  cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DSHX_BUILD_TESTS=OFF -DSHX_BUILD_TOOLS=ON \
      -DSHX_CLI11_INCLUDE="$build/host-include" -DSHX_JSON_INCLUDE="$build/host-include" \
      > "$work/windows.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >> "$work/windows.log" 2>&1 &&
    cmake --install "$build" --prefix "$prefix/$name" >> "$work/windows.log" 2>&1 ||
    { tail -n 40 "$work/windows.log"; return 1; }
  mkdir -p "$prefix/$name/licenses"
  cp "$src/LICENSE" "$src/fonts/README" "$src"/fonts/LICENSE-*.txt "$src/scripts/codepages/ICU-LICENSE" \
     "$prefix/$name/licenses/"
  if ls "$src"/fonts/outline/LICENSE-*.txt > /dev/null 2>&1; then
    mkdir -p "$prefix/$name/licenses/outline"
    cp "$src"/fonts/outline/LICENSE-*.txt "$prefix/$name/licenses/outline/"
  fi
  cp "$src/README.md" "$src/CHANGELOG.md" "$prefix/$name/"
  (cd "$prefix" && cmake -E tar cf "$dist/$name.zip" --format=zip "$name")
}

npm_package() {
  if [ ! -x "$src/web/pack.sh" ]; then
    echo "no web/pack.sh in this tree: no npm package"
    return 0
  fi
  SHX_WEB_BUILD_DIR=$work/wasm "$src/web/pack.sh" "$dist" > "$work/npm.log" 2>&1 || { cat "$work/npm.log"; return 1; }
  tail -n 1 "$work/npm.log"
}

# The parts run side by side; each one's output is shown when it ends.
run_part() {
  local name=$1
  shift
  if "$@" > "$work/$name.out" 2>&1; then
    step "$name"; cat "$work/$name.out"
  else
    step "$name FAILED"; cat "$work/$name.out"; return 1
  fi
}
pids=()
run_part "Python sdist and wheels" python_artifacts & pids+=($!)
run_part "Debian packages" debian_packages & pids+=($!)
run_part "Windows zip" windows_zip & pids+=($!)
run_part "npm package" npm_package & pids+=($!)
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ $status -eq 0 ] || { echo "release.sh: a part failed"; exit 1; }

step "checksums"
(cd "$dist" && sha256sum -- * > SHA256SUMS && cat SHA256SUMS)
