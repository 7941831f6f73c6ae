#!/bin/sh
# Installs what building and running shx needs on Debian:
#   scripts/install-deps-debian.sh           the library and the tool (the README's main command)
#   scripts/install-deps-debian.sh --tests   also everything the tests, benchmarks, fuzzing,
#                                            memcheck and the font viewer's browser tests need
set -e
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config libcli11-dev nlohmann-json3-dev libcairo2-dev libfreetype-dev help2man > /dev/null
if [ "${1:-}" = "--tests" ]; then
  # npm comes with the machine's Node.js; Debian's npm package conflicts with it.
  $sudo apt-get install -y -qq --no-install-recommends \
      libgtest-dev libgmock-dev libbenchmark-dev \
      librsvg2-bin poppler-utils hershey-fonts-data libtinyxml2-dev libpng-dev \
      clang libclang-rt-14-dev valgrind \
      libhersheyfont-dev fonts-dejavu-core fonts-wqy-zenhei fonts-ipaexfont-gothic \
      python3 python3-venv libicu-dev unicode-data abigail-tools doxygen hp2xx libharfbuzz-bin > /dev/null
  # The G-code reader the plotter tests hold the tool's G-code to.
  root=$(cd "$(dirname "$0")/.." && pwd)
  [ -x "$root/build-plot/venv/bin/python3" ] || python3 -m venv "$root/build-plot/venv"
  "$root/build-plot/venv/bin/python3" -m pip install -q --disable-pip-version-check \
      -r "$root/tests/tools/plot-requirements.txt"
  "$(dirname "$0")/install-web-deps.sh" --tests
fi
