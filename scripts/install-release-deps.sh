#!/bin/sh
# Installs what scripts/release.sh, scripts/build-docs.sh and .ci/release
# need: Debian's packaging tools, the library's build dependencies, the
# MinGW cross compilers, Emscripten and Node.js, and the Python tools (pinned
# in scripts/release-requirements.txt) in build-release/venv.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends \
    debhelper dpkg-dev fakeroot lintian doxygen abigail-tools python3-venv \
    build-essential cmake pkg-config libcli11-dev nlohmann-json3-dev libcairo2-dev libfreetype-dev help2man > /dev/null
"$root/scripts/install-deps-windows.sh"
"$root/scripts/install-web-deps.sh"  # Emscripten and Node.js: the npm package
venv=$root/build-release/venv
[ -x "$venv/bin/python" ] || python3 -m venv "$venv"
"$venv/bin/python" -m pip install -q --disable-pip-version-check -r "$root/scripts/release-requirements.txt"
