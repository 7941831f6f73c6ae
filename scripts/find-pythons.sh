#!/bin/sh
# Prints the interpreter of each Python version 3.10 to 3.13 found, one
# "VERSION PATH" a line: pyenv's versions first, then python3.X on PATH.
for minor in 10 11 12 13; do
  found=
  for dir in "${PYENV_ROOT:-$HOME/.pyenv}"/versions/3."$minor".*; do
    [ -x "$dir/bin/python" ] && found=$dir/bin/python
  done
  [ -z "$found" ] && found=$(command -v "python3.$minor" 2> /dev/null || true)
  [ -n "$found" ] && echo "3.$minor $found"
done
exit 0
