#!/bin/sh
# Installs what building, testing and running shx needs on Debian:
#   scripts/install-deps-debian.sh [--tests]
set -e
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends \
    build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
    libcli11-dev libcairo2-dev librsvg2-bin poppler-utils hershey-fonts-data libtinyxml2-dev libpng-dev \
    clang libclang-rt-14-dev valgrind \
    libfreetype-dev libhersheyfont-dev fonts-dejavu-core fonts-wqy-zenhei fonts-ipaexfont-gothic \
    python3 libicu-dev > /dev/null
# With --tests (the README's test command): also what the font viewer's
# browser tests need.
if [ "${1:-}" = "--tests" ]; then
  "$(dirname "$0")/install-web-deps.sh" --tests
fi
