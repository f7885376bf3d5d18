#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers)
# in a build folder of their own and runs them.
#
#   fuzz/run.sh [TARGET|all] [SECONDS]     default: song, 600 seconds
#
# TARGET is one of the targets listed in fuzz/CMakeLists.txt (quavrel_fuzz_target):
#   song      arbitrary images through the player library (PlinketInit, PlinketInfo, the
#             subsong names, PlinketPlay, PlinketMix in varied formats); seeded with the
#             demo songs and the song files under tests/data/.
#   tga       arbitrary bytes through the toolkit's TGA decoder; seeded with skin images.
#   settings  arbitrary bytes as the settings file through DecodeSettings.
# `all` runs every target in turn, SECONDS each.
#
# The corpus grows in fuzz/corpus/<target>/ (kept between runs, not committed). Inputs
# that crash, leak or time out land in fuzz/corpus/findings/<target>-...: turn each into
# a named fixture under tests/data/fuzz/ (see tests/data/fuzz/README.md).
# Environment: FUZZ_BUILD_DIR (default fuzz-build), FUZZ_CORPUS_DIR (default
# fuzz/corpus), FUZZ_ARGS (extra libFuzzer flags). Several runs may go at once (in
# separate corpus folders for the same target): they take turns configuring and building.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

target=${1:-song}
seconds=${2:-600}
build=${FUZZ_BUILD_DIR:-fuzz-build}
corpus_root=${FUZZ_CORPUS_DIR:-fuzz/corpus}
max_seed_bytes=262144

configure() {
  scripts/install-deps.sh fuzz
  local sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
  cmake -S . -B "$build" -DQUAVREL_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_C_FLAGS="$sanitize" >/dev/null
}

# Runs a command while no other run.sh configures or builds in the same folder.
with_build_lock() {
  mkdir -p "$build"
  { flock 9; "$@"; } 9>"$build/.run.lock"
}

# The line of fuzz_targets.txt for target $1: name|build targets for seeds|seed globs.
target_line() { grep "^$1|" "$build/fuzz_targets.txt"; }
target_names() { cut -d'|' -f1 "$build/fuzz_targets.txt"; }

run_target() {
  local name=$1 line depends seeds_globs
  line=$(target_line "$name") || { echo "fuzz/run.sh: no target '$name' (targets: $(target_names | xargs), all)" >&2; exit 2; }
  IFS='|' read -r _ depends seeds_globs <<<"$line"
  # shellcheck disable=SC2086
  with_build_lock cmake --build "$build" -j2 --target "fuzz_$name" $depends

  local corpus=$corpus_root/$name findings=$corpus_root/findings seeds
  mkdir -p "$corpus" "$findings"
  seeds=$(mktemp -d)
  local glob file
  for glob in $seeds_globs; do
    for file in $glob; do
      [[ -f $file && $(stat -c %s "$file") -le $max_seed_bytes ]] && cp "$file" "$seeds"/
    done
  done

  echo "== fuzz_$name for $seconds s (corpus $corpus)"
  local status=0
  # One job per target: the development machine's two cores are shared.
  # shellcheck disable=SC2086
  "$build/fuzz_$name" "$corpus" "$seeds" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" ${FUZZ_ARGS:-} || status=$?
  rm -rf "$seeds"
  return "$status"
}

with_build_lock configure
if [[ $target == all ]]; then
  for name in $(target_names); do run_target "$name" "$seconds"; done
else
  run_target "$target" "$seconds"
fi
