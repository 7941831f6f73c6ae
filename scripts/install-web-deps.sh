#!/bin/sh
# Installs what building the WebAssembly module, its npm package and the font
# viewer needs (Debian's Emscripten and Node.js with npm); with --tests also
# what their tests need: Debian's Chromium, the TypeScript compiler (which
# checks the package's declarations) and the browser tests' Python packages
# in a virtual environment (build-web/venv, or the folder given after --tests).
#   scripts/install-web-deps.sh [--tests [VENV]]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
tests=
if [ "${1:-}" = "--tests" ]; then
  tests=1
  venv=${2:-$root/build-web/venv}
fi
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
packages="emscripten nodejs"
if [ -n "$tests" ]; then packages="$packages chromium chromium-driver python3-venv node-typescript"; fi
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $packages > /dev/null
if [ -n "$tests" ]; then
  [ -x "$venv/bin/python" ] || python3 -m venv "$venv"
  "$venv/bin/python" -m pip install -q --disable-pip-version-check -r "$root/web/tests/requirements.txt"
fi
