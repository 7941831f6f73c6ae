#!/usr/bin/env bash
# Creates the Conan package from the local source, with no remote at all, and
# runs its test_package (a C and a C++ host that open bundled fonts).
#   check_conan.sh SOURCE_DIR CONAN
set -euo pipefail
source_dir=$(cd "$1" && pwd)
conan=$2
export CONAN_HOME
CONAN_HOME=$(mktemp -d)
trap 'rm -rf "$CONAN_HOME"' EXIT
"$conan" profile detect > /dev/null 2>&1
for remote in $("$conan" remote list --format=json | python3 -c 'import json,sys; print(" ".join(r["name"] for r in json.load(sys.stdin)))'); do
  "$conan" remote remove "$remote" > /dev/null
done
"$conan" create "$source_dir" --build=missing > "$CONAN_HOME/create.log" 2>&1 || { tail -n 40 "$CONAN_HOME/create.log"; exit 1; }
sed -n '/Testing the package: Executing test/,$p' "$CONAN_HOME/create.log" | grep -v '^$'
