#!/usr/bin/env bash
# Fails when a product header (rtl core chart ui tools) declares a switch for tests: any name
# with "ForTesting" in it. Faults and steered values come from the test tree instead, through
# link seams (tests/support/CoreSeams.h, ChartSeams.h, UiSeams.h): a product function defined
# alone in its own file, which the test programs define again.
#
#   check_testing_switches.sh [SOURCE_ROOT]      (default: the repository this script lies in)
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

headers=()
for folder in rtl core chart ui tools; do
  [ -d "$folder" ] || { echo "FAIL: no folder $folder under $(pwd)" >&2; exit 1; }
  mapfile -t -O "${#headers[@]}" headers < <(
    find "$folder" -type f \( -name '*.h' -o -name '*.hpp' \) | sort)
done
[ ${#headers[@]} -gt 0 ] || { echo "FAIL: no headers found under $(pwd)" >&2; exit 1; }

failures=0
for header in "${headers[@]}"; do
  grep -q 'ForTesting' "$header" || continue
  echo "FAIL: $header has a switch for tests; inject from the test tree instead:" >&2
  grep -n 'ForTesting' "$header" | sed 's/^/  /' >&2
  failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || exit 1
echo "testing switches: ${#headers[@]} product headers, none with a switch for tests"
