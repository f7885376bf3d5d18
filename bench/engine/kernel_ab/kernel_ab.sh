#!/bin/bash
# Compares the recursive-filter pass of the wave-effect kernels in a git revision
# (default HEAD) with the working tree's, in one program that alternates between them
# (this machine's speed drifts by tens of per cent, so separate runs compare poorly), and
# checks that both give the same bits. Batches: "TWO_POLE LOWPASS BANDPASS HIGHPASS
# RUNAWAY" unit counts; by default the musical benchmark song's and a few others.
#   bench/engine/kernel_ab/kernel_ab.sh [-r REV] ["4 8 4 0 0" ...]
set -euo pipefail
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
rev=HEAD
if [ "${1:-}" = "-r" ]; then rev=$2; shift 2; fi
batches=("$@")
[ ${#batches[@]} -gt 0 ] || batches=("4 8 4 0 0" "0 8 0 0 0" "0 16 0 0 0" "8 4 4 4 4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$repo" show "$rev:engine/wave_fx_kernels.inc" > "$work/before.inc"
cp "$repo/engine/wave_fx_kernels.inc" "$work/after.inc"
flags=(-std=c++20 -O3 -DNDEBUG -ffp-contract=off -Wno-psabi -I"$repo")
compiles=()
for build in before after; do
  sed -e "s|namespace plinket::fx {|namespace plinket::fx$build { using namespace ::plinket::fx;|" \
      -e "s|#include \"engine/wave_fx_kernels.inc\"|#include \"$work/$build.inc\"|" \
      "$repo/engine/wave_fx_kernels.cpp" > "$work/$build.cpp"
  g++ "${flags[@]}" -c "$work/$build.cpp" -o "$work/$build.o" &
  compiles+=($!)
done
g++ "${flags[@]}" -c "$repo/bench/engine/kernel_ab/driver.cpp" -o "$work/driver.o"
for pid in "${compiles[@]}"; do wait "$pid"; done  # a failed compile stops the script
# Where each build's code and data land shifts its time by a few per cent, so the two are
# linked in both orders and the ratio is the mean of the two programs' ratios.
g++ "$work/driver.o" "$work/before.o" "$work/after.o" -o "$work/kernel_ab1"
g++ "$work/driver.o" "$work/after.o" "$work/before.o" -o "$work/kernel_ab2"
status=0
for batch in "${batches[@]}"; do
  ratios=()
  for program in kernel_ab1 kernel_ab2; do
    # shellcheck disable=SC2086
    line=$("$work/$program" $batch) || status=1
    echo "  $line"
    ratios+=("$(sed -n 's/.*after\/before \([0-9.]*\);.*/\1/p' <<<"$line")")
  done
  awk -v a="${ratios[0]}" -v b="${ratios[1]}" -v batch="$batch" \
    'BEGIN { printf "batch %s: after/before %.3f (both link orders)\n", batch, sqrt(a * b) }'
done
exit $status
