#!/usr/bin/env bash
# The two quick-start commands:
#   ./dev.sh run    install what is missing, build, start the editor (until the editor
#                   exists: play the first demo song with quavrel-render, or render it
#                   to build/neon_drive.wav when there is no sound device)
#   ./dev.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

build_dir=${BUILD_DIR:-build}

build() {
  scripts/install-deps.sh
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build_dir" -j"$(nproc)"
}

case "${1:-}" in
  run)
    build
    if [[ -x "$build_dir/quavrel" ]]; then
      exec "$build_dir/quavrel"
    fi
    song="$build_dir/examples/neon_drive.zvs"
    echo "The editor is not built yet; playing $song with quavrel-render (Ctrl-C stops)."
    status=0
    "$build_dir/quavrel-render" "$song" || status=$?
    if [[ $status -eq 1 ]]; then
      wav="$build_dir/neon_drive.wav"
      echo "No sound device here: rendering the song to $wav instead."
      "$build_dir/quavrel-render" "$song" -o "$wav"
      echo "Wrote $wav."
    elif [[ $status -ne 0 && $status -ne 130 ]]; then
      exit "$status"
    fi
    ;;
  test)
    build
    ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: ./dev.sh run | test" >&2
    exit 2
    ;;
esac
