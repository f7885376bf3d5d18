#!/usr/bin/env bash
# The two quick-start commands:
#   ./dev.sh run    install what is missing, build, start the editor (build/quavrel)
#   ./dev.sh test   install what is missing, build, run every test
#   ./dev.sh asan   the same tests on a second build (build-asan) with address and
#                   undefined-behaviour sanitizers; CI runs it after `test`
#   ./dev.sh tsan   the thread tests (label "threads") on a small ThreadSanitizer build
#                   (build-tsan); CI runs it too
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

build_dir=${BUILD_DIR:-build}

build() {
  scripts/install-deps.sh
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build_dir" -j"${JOBS:-$(nproc)}"
}

# Configures and builds folder $1 with the sanitizer flags $2 (-O1, and -g1: line
# tables are all the reports need, and the build is a fifth quicker than with -g);
# further arguments name the targets to build (default: everything).
sanitizer_build() {
  local dir=$1 flags="$2 -fno-omit-frame-pointer"
  shift 2
  scripts/install-deps.sh
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
  cmake --build "$dir" -j"$(nproc)" ${1:+--target "$@"}
}

# Every CTest test, the Xvfb ones included, on a build with AddressSanitizer (leak
# checking on) and UndefinedBehaviorSanitizer; the first report fails the test. The
# suppressions file holds only leaks of system libraries.
asan() {
  local dir=${ASAN_BUILD_DIR:-build-asan}
  sanitizer_build "$dir" "-fsanitize=address,undefined -fno-sanitize-recover=all"
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
}

# The thread tests on a ThreadSanitizer build of just what they need; any report of a
# data race or a misused lock fails the test.
tsan() {
  local dir=${TSAN_BUILD_DIR:-build-tsan}
  sanitizer_build "$dir" "-fsanitize=thread" engine_thread_tests player_thread_tests
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" -L threads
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
  asan)
    asan
    ;;
  tsan)
    tsan
    ;;
  *)
    echo "usage: ./dev.sh run | test | asan | tsan" >&2
    exit 2
    ;;
esac
