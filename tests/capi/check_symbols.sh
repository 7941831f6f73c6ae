#!/usr/bin/env bash
# Every C symbol the shared library exports carries the shx_ prefix: C++
# symbols are mangled (_Z...), and the loader's own markers are let through.
set -euo pipefail
nm_tool=$1
library=$2
stray=$("$nm_tool" -D --defined-only "$library" | awk '{print $NF}' |
        grep -v -E '^(_Z|shx_)' | grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' || true)
if [ -n "$stray" ]; then
  echo "exported C symbols without the shx_ prefix:" >&2
  echo "$stray" >&2
  exit 1
fi
count=$("$nm_tool" -D --defined-only "$library" | awk '{print $NF}' | grep -c '^shx_' || true)
if [ "$count" -eq 0 ]; then
  echo "no shx_ symbols exported from $library" >&2
  exit 1
fi
