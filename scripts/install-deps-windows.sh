#!/bin/sh
# Installs what the Windows cross build and its test pass need on Debian: the
# MinGW-w64 compilers (posix threads), Wine to run the programs, and
# GoogleTest's sources to build the tests with the same compilers.
set -e
if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest cmake make > /dev/null
