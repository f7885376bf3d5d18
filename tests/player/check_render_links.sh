#!/bin/sh
# quavrel-render must be a pure host of the player library: it loads libplinket.so,
# calls nothing of Plinket but the nine exported functions, and carries no engine code.
#   check_render_links.sh build/quavrel-render
set -eu
program=$1
if ! readelf -d "$program" | grep -q 'NEEDED.*libplinket\.so'; then
  echo "$program does not load libplinket.so"
  exit 1
fi
allowed='^(PlankitCheck|PlinketInit|PlinketInfo|PlinketSubsongName|PlinketPlay|PlinketMix|PlinketEndDetect|PlinketWasItALoop|PlinketEnd)\('
used=$(nm -DC --undefined-only "$program" | awk '{ $1 = ""; sub(/^ /, ""); print }' | grep -Ei 'plinket|plankit' || true)
stray=$(printf '%s\n' "$used" | grep -Ev "$allowed" | grep -v '^$' || true)
if [ -n "$stray" ]; then
  echo "$program uses Plinket symbols other than the nine exports:"
  echo "$stray"
  exit 1
fi
count=$(printf '%s\n' "$used" | grep -cE "$allowed" || true)
if [ "$count" -lt 5 ]; then
  echo "$program calls only $count player functions; is it linked statically?"
  exit 1
fi
engine=$(nm -C "$program" | grep -E ' plinket::' || true)
if [ -n "$engine" ]; then
  echo "$program carries engine code:"
  echo "$engine" | head
  exit 1
fi
echo "quavrel-render uses $count of the nine player functions and nothing else of Plinket"
