#!/bin/sh
# Builds the page into OUT/dist and runs the browser tests on it:
#   web/tests/run.sh OUT TOOL [pytest arguments]
# TOOL is the native shx tool the page's drawings are compared with.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1
tool=$2
shift 2
python=${SHX_WEB_PYTHON:-python3}
SHX_WEB_BUILD_DIR="$out/wasm" SHX_WEB_JOBS=${SHX_WEB_JOBS:-4} sh "$here/../build.sh" "$out/dist"
cd "$here"
SHX_WEB_DIST="$out/dist" SHX_TOOL="$tool" exec "$python" -m pytest -q -p no:cacheprovider "$@" "$here"
