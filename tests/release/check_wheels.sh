#!/usr/bin/env bash
# Installs the wheels of DIST in a fresh virtual environment for every Python
# 3.10 to 3.13 found, with nothing built (--only-binary :all:, no compiler
# reachable; numpy and the test dependencies come from the index), and runs
# the package's tests against each from outside the source tree.
#   check_wheels.sh DIST SOURCE_DIR
set -euo pipefail
dist=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
version=$(sed -n 's/^project(shx VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_one() {  # VERSION PYTHON
  local venv=$work/venv-$1
  "$2" -m venv "$venv"
  CC=/bin/false CXX=/bin/false "$venv/bin/python" -m pip install -q --disable-pip-version-check \
      --only-binary :all: --find-links "$dist" "shxfont[test]==$version"
  # The wheel the interpreter took, and that it is one from DIST.
  "$venv/bin/python" - "$dist" <<'PY'
import importlib.metadata, pathlib, sys
dist = importlib.metadata.distribution("shxfont")
native = [f for f in dist.files if f.name.startswith("_native")]
tag = (dist.read_text("WHEEL") or "").split("Tag: ")[1].split()[0]
assert any(pathlib.Path(sys.argv[1]).glob(f"shxfont-*-{tag}.whl")), tag
print(f"Python {sys.version.split()[0]}: wheel {tag}, {native[0].name}")
PY
  (cd "$venv" && "$venv/bin/python" -m pytest -q -p no:cacheprovider "$source_dir/python/tests" | tail -n 1)
}

pids=() versions=()
while read -r v python; do
  check_one "$v" "$python" > "$work/$v.log" 2>&1 &
  pids+=($!) versions+=("$v")
done < <("$source_dir/scripts/find-pythons.sh")
[ ${#pids[@]} -gt 0 ] || { echo "no Python 3.10 to 3.13 found"; exit 1; }
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then cat "$work/${versions[$i]}.log"; else
    echo "Python ${versions[$i]}: FAILED"; cat "$work/${versions[$i]}.log"; status=1; fi
done
exit $status
