#!/usr/bin/env bash
# Compares the ABI of the built shared libraries with the baseline committed
# for the last release (abi/*.abi.xz), as docs/abi.md sets out:
#   scripts/abi-check.sh BUILD_DIR            fail on an incompatible change
#   scripts/abi-check.sh BUILD_DIR --update   write the baseline from BUILD_DIR
# An incompatible change is any change to an exported function, variable or
# the types they reach, or a removal; additions are compatible. It passes
# only when the library's SONAME moved with it. The build needs debug
# information (RelWithDebInfo, the default, or Debug) and abidw/abidiff
# (Debian's abigail-tools).
set -euo pipefail
build=$(cd "$1" && pwd)
mode=${2:-check}
root=$(cd "$(dirname "$0")/.." && pwd)
headers=$root/include/shx
generated=$build/generated/include/shx
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in abidw abidiff; do
  command -v "$tool" > /dev/null || { echo "abi-check: $tool is missing (apt-get install abigail-tools)"; exit 2; }
done

dump() {  # LIBRARY OUT: the library's ABI as seen through the public headers
  abidw --headers-dir "$headers" --header-file "$generated/version.h" --drop-private-types \
        --no-show-locs --no-corpus-path --type-id-style hash --out-file "$2" "$1"
}
soname() { sed -n "s/^<abi-corpus [^>]*soname='\([^']*\)'.*/\1/p" "$1" | head -n 1; }

status=0
for name in shx vellobjects; do
  library=$(readlink -f "$build/lib/lib$name.so")
  baseline=$root/abi/lib$name.abi.xz
  dump "$library" "$work/$name.abi"
  if [ "$mode" = --update ]; then
    xz -9 -c "$work/$name.abi" > "$baseline"
    echo "wrote $baseline ($(soname "$work/$name.abi"))"
    continue
  fi
  [ -f "$baseline" ] || { echo "no ABI baseline $baseline (scripts/abi-check.sh BUILD_DIR --update)"; exit 1; }
  xz -d -c "$baseline" > "$work/$name.base.abi"
  old=$(soname "$work/$name.base.abi") new=$(soname "$work/$name.abi")
  # Suppressions for changes reviewed as harmless live in abi/suppressions.
  suppress=()
  [ -f "$root/abi/suppressions" ] && suppress=(--suppressions "$root/abi/suppressions")
  set +e
  abidiff --no-added-syms "${suppress[@]}" \
          "$work/$name.base.abi" "$work/$name.abi" > "$work/$name.diff"
  rc=$?
  set -e
  if [ $((rc & 3)) -ne 0 ]; then
    cat "$work/$name.diff"; echo "lib$name: abidiff failed ($rc)"; status=1
  elif [ $((rc & 12)) -ne 0 ] && [ "$old" = "$new" ]; then
    cat "$work/$name.diff"
    echo "lib$name: incompatible ABI change against the baseline, SONAME still $new:"
    echo "  raise the SOVERSION (docs/abi.md), or undo the change"
    status=1
  elif [ $((rc & 12)) -ne 0 ]; then
    echo "lib$name: incompatible ABI change, SONAME moved from $old to $new: refresh the baseline"
  else
    added=$(abidiff "${suppress[@]}" "$work/$name.base.abi" "$work/$name.abi" | grep -c '^  \[A\]' || true)
    echo "lib$name: compatible with the baseline ($new; $added exported functions or variables added)"
  fi
done
exit $status
