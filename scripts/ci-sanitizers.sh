#!/usr/bin/env bash
# Builds the core, the run-time layer and the sampler twice more, with AddressSanitizer and
# UndefinedBehaviorSanitizer, then with ThreadSanitizer, and runs their tests there: the rtl and
# core tests (the bit-for-bit comparisons of the fast sampling with the literal forms among them,
# on the hardware and on the software arithmetic) and the sampler's tests, which run the
# sanitized lagrange-sample and lagrange-sample-soft.
#
#   scripts/ci-sanitizers.sh [asan|tsan]...      (default: both)
#
# The window and the benchmarks are left out (-DLAB_BUILD_GUI=OFF): Qt's own threads would need
# suppressions under ThreadSanitizer. So is the Python module (-DLAB_PYTHON=OFF): a sanitized
# module loads only into an interpreter started with the sanitizer's run-time preloaded. Build
# folders: build-asan, build-tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

run() {
  echo "+ $*"
  "$@"
}

# A death test that caps the address space cannot run where the sanitizers reserve their shadow
# memory. It belongs to the chart's tests, which these builds leave out; the exclusion keeps it
# out should they come in.
excluded='^TLineSeriesDeathTest\.RunningOutOfMemoryFailsTheAppendAndKeepsThePoints$'

# Any report fails the program that made it, with a status no test expects of the sampler.
export ASAN_OPTIONS=exitcode=86:detect_leaks=1:strict_init_order=1
export UBSAN_OPTIONS=exitcode=86:print_stacktrace=1
export TSAN_OPTIONS=exitcode=86:halt_on_error=1:second_deadlock_stack=1

sanitized_build() {
  local dir=$1 sanitizers=$2 start=$SECONDS
  echo "== $dir: -fsanitize=$sanitizers"
  # Warnings are checked in the main build; here the sanitizers' code generation may warn
  # differently, which need not fail the run.
  run cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLAB_SANITIZE="$sanitizers" -DLAB_WERROR=OFF -DLAB_BUILD_GUI=OFF -DLAB_BUILD_BENCH=OFF \
    -DLAB_PYTHON=OFF
  run cmake --build "$dir"
  run ctest --test-dir "$dir" --output-on-failure -j "$jobs" -E "$excluded"
  echo "== $dir: built and tested in $((SECONDS - start)) s"
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(asan tsan)
for step in "${steps[@]}"; do
  case "$step" in
    asan) sanitized_build build-asan address,undefined ;;
    tsan) sanitized_build build-tsan thread ;;
    *) echo "usage: $0 [asan|tsan]..." >&2; exit 2 ;;
  esac
done
