#!/usr/bin/env bash
# Fails when a test's name, as `ctest -N` lists it, shows a parameter as raw bytes ("40-byte
# object <FC-D0 ...>"): GoogleTest prints a parameter that way when its type has no PrintTo.
#
#   check_test_names.sh CTEST BUILD_FOLDER      the list of the build's tests
#   check_test_names.sh --list FILE             a saved list
set -euo pipefail
if [ "${1:-}" = --list ]; then
  listing=$(cat "$2")
else
  listing=$("$1" --test-dir "$2" -N)
fi
count=$(printf '%s\n' "$listing" | grep -c '^ *Test *#' || true)
[ "$count" -gt 0 ] || { echo "FAIL: no tests listed" >&2; exit 1; }
raw=$(printf '%s\n' "$listing" | grep -E -- '-byte object <' || true)
if [ -n "$raw" ]; then
  echo "FAIL: tests whose parameters print as raw bytes (give the type a PrintTo):" >&2
  printf '%s\n' "$raw" | sed -E 's/^ *Test *#[0-9]+: /  /' >&2
  exit 1
fi
echo "test names: $count tests, every parameter readable"
