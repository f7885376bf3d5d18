#!/bin/sh
# libplinket.so must export exactly the nine player functions, with C++ linkage.
set -eu
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sort)
expected=$(sort <<'LIST'
_Z12PlankitCheckPvi
_Z11PlinketInitPvi
_Z11PlinketInfov
_Z18PlinketSubsongNamei
_Z11PlinketPlayi
_Z10PlinketMixPviiii
_Z16PlinketEndDetectv
_Z17PlinketWasItALoopv
_Z10PlinketEndv
LIST
)
if [ "$actual" != "$expected" ]; then
  echo "exported symbols differ:"
  echo "$actual"
  exit 1
fi
echo "nine exports"
