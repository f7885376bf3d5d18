#!/bin/sh
# Every test CTest lists has a readable name: parameterised tests are named by
# their name generators, never by an index or by the raw bytes or pointer value
# GoogleTest prints for a parameter.
#   check_test_names.sh CTEST BUILD_FOLDER
set -eu
listing=$("$1" --test-dir "$2" -N)
bad=$(printf '%s\n' "$listing" | grep -E '^ *Test +#' |
      grep -E 'GetParam|byte object|0x[0-9a-fA-F]{6,}|/[0-9]+( |$)' || true)
if [ -n "$bad" ]; then
  echo "tests without readable names:"
  printf '%s\n' "$bad"
  exit 1
fi
echo "$(printf '%s\n' "$listing" | grep -cE '^ *Test +#') test names, all readable"
