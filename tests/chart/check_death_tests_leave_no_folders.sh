#!/usr/bin/env bash
# The death tests start the test program again as their children, which end without unwinding:
# whatever temporary folder a child made for itself would stay behind. Runs them with TMPDIR on a
# folder of their own and fails when anything is left in it.
#
#   check_death_tests_leave_no_folders.sh CHART_TESTS
set -uo pipefail
tests=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-leftovers.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
if ! TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
    "$tests" --gtest_filter='*DeathTest.*' >"$work/log" 2>&1; then
  echo "FAIL: the death tests failed:"
  cat "$work/log"
  exit 1
fi
grep -q 'PASSED.* [1-9][0-9]* test' "$work/log" || { echo "FAIL: no death test ran"; exit 1; }
left=$(ls -A "$work/tmp")
if [ -n "$left" ]; then
  echo "FAIL: the death tests left in TMPDIR: $left"
  exit 1
fi
echo "death tests: nothing left in TMPDIR"
