#!/bin/sh
# Runs the viewer's browser tests on a page web/build.sh assembled in DIST:
#   web/tests/run.sh DIST TOOL [pytest arguments]
# TOOL is the native shx tool the page's drawings are compared with.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dist=$1
tool=$2
shift 2
python=${SHX_WEB_PYTHON:-python3}
cd "$here"
SHX_WEB_DIST="$dist" SHX_TOOL="$tool" exec "$python" -m pytest -q -p no:cacheprovider "$@" "$here"
