#!/usr/bin/env bash
# Checks what shared libraries export: each exported name must be made of
# names the public headers declare (so no internal function leaks out), and
# each name given after "--require" must be exported. The tool reads Windows
# DLLs' export tables with objdump, ELF libraries' dynamic symbols with nm.
#   check_exports.sh OBJDUMP|NM INCLUDE_DIR LIBRARY... [--require NAME...]
set -euo pipefail
tool=$1 include=$2
shift 2
dlls=() required=()
while [ $# -gt 0 ] && [ "$1" != --require ]; do dlls+=("$1"); shift; done
[ $# -gt 0 ] && shift
required=("$@")

words=$(cat "$include"/shx/*.h | tr -c 'A-Za-z0-9_' '\n' | sort -u)
list_exports() {
  case "$(basename "$tool")" in
    *nm)
      # The loader's own markers aside; instantiations of the standard
      # library's templates keep that library's default visibility wherever
      # they are compiled, so they are let through too.
      "$tool" -D --defined-only "$1" | awk '{print $NF}' |
        grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | c++filt |
        grep -v -E '^((void|bool|char|int|unsigned( (int|long))?|long|(std|__gnu_cxx)::[^ ]*) )?(std|__gnu_cxx)::|^(typeinfo|typeinfo name|vtable) for (std|__gnu_cxx)::' || true ;;
    *)
      "$tool" -p "$1" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p' | c++filt ;;
  esac
}
exports=$(for dll in "${dlls[@]}"; do list_exports "$dll"; done)
if [ -z "$exports" ]; then
  echo "no exports found in ${dlls[*]}"
  exit 1
fi

status=0
while IFS= read -r name; do
  # The qualified name alone: no "vtable for", no parameters, no ABI tags.
  qualified=$(printf '%s\n' "$name" | sed -e 's/^\(vtable\|typeinfo\|typeinfo name\|VTT\) for //' \
      -e 's/\[abi:[a-z0-9]*\]//g' -e 's/(.*//' -e 's/^.* \([^ ]*\)$/\1/')
  for part in $(printf '%s\n' "$qualified" | sed -e 's/::/ /g' -e 's/~//g' -e 's/operator.*//'); do
    if ! grep -qx -- "$part" <<< "$words"; then
      echo "exported but not public: $name"
      status=1
      break
    fi
  done
done <<< "$exports"
for want in "${required[@]}"; do
  if ! grep -q -- "$want" <<< "$exports"; then
    echo "not exported: $want"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$(wc -l <<< "$exports") exports, all public"
exit $status
