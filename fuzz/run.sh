#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers)
# in a build folder of their own and runs one of them.
#
#   fuzz/run.sh [song|tga] [SECONDS]      default: song, 600 seconds
#
# song  arbitrary images through the player library (PlinketInit, PlinketInfo, the
#       subsong names, PlinketPlay, PlinketMix in varied formats); seeded with the demo
#       songs and the song files under tests/data/.
# tga   arbitrary bytes through the toolkit's TGA decoder; seeded with skin images.
#
# The corpus grows in fuzz/corpus/<target>/ (kept between runs, not committed). Inputs
# that crash, leak or time out land in fuzz/corpus/findings/: turn each into a named
# fixture under tests/data/fuzz/ (see tests/player/fuzz_regression_test.cpp).
# Environment: FUZZ_BUILD_DIR (default fuzz-build), FUZZ_ARGS (extra libFuzzer flags).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

target=${1:-song}
seconds=${2:-600}
case "$target" in song|tga) ;; *) echo "usage: fuzz/run.sh [song|tga] [SECONDS]" >&2; exit 2 ;; esac

scripts/install-deps.sh fuzz
build=${FUZZ_BUILD_DIR:-fuzz-build}
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$build" -DQUAVREL_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_C_FLAGS="$sanitize" >/dev/null

corpus=fuzz/corpus/$target
findings=fuzz/corpus/findings
mkdir -p "$corpus" "$findings"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT

if [[ $target == song ]]; then
  cmake --build "$build" -j2 --target fuzz_song demo_songs
  cp "$build"/examples/*.zvs "$seeds"/
  find tests/data -name '*.zvs' -exec cp {} "$seeds"/ \;
  find tests/data/fuzz -type f -exec cp {} "$seeds"/ \; 2>/dev/null || true
else
  cmake --build "$build" -j2 --target fuzz_tga quavrel_skin_files
  ls -S "$build"/*.tga | tail -n 24 | xargs -I{} cp {} "$seeds"/
fi

# One job: the machine's two cores are shared.
# shellcheck disable=SC2086
"$build/fuzz_$target" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/$target-" ${FUZZ_ARGS:-}
