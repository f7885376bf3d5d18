#!/usr/bin/env bash
# The two quick-start commands:
#   ./dev.sh run    install what is missing, build, start the editor (build/quavrel)
#   ./dev.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

build_dir=${BUILD_DIR:-build}

build() {
  scripts/install-deps.sh
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build_dir" -j"${JOBS:-$(nproc)}"
}

case "${1:-}" in
  run)
    build
    exec "$build_dir/quavrel"
    ;;
  test)
    build
    ctest --test-dir "$build_dir" --output-on-failure -j"${JOBS:-$(nproc)}"
    ;;
  *)
    echo "usage: ./dev.sh run | test" >&2
    exit 2
    ;;
esac
