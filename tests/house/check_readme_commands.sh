#!/usr/bin/env bash
# The README's two set-up commands are what a newcomer types first: the start command builds the
# program alone (no tests, no benchmarks), the test command builds in a folder of its own and
# fails when it ran no test, and CI runs the test command exactly as the README prints it. The
# README stays short enough to read in a minute (150 lines); the manual is under docs/.
#
#   check_readme_commands.sh [SOURCE_ROOT]      (default: the repository this script lies in)
set -uo pipefail
root=${1:-$(dirname "$0")/../..}
readme=$root/README.md
ci=$root/.ci/run
status=0

# The commands are the README's indented lines that begin with the setup script.
mapfile -t commands < <(grep -E '^    \./scripts/setup\.sh && ' "$readme" | sed 's/^    //')
start=''
tests=''
for command in "${commands[@]}"; do
  case $command in
    *ctest*) tests=$command ;;
    *) start=$command ;;
  esac
done
[ -n "$start" ] || { echo "FAIL: README.md shows no start command"; exit 1; }
[ -n "$tests" ] || { echo "FAIL: README.md shows no test command"; exit 1; }

for word in -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCH=OFF '--target lagrange-lab' ./build/ui/lagrange-lab; do
  [[ $start == *"$word"* ]] || { echo "FAIL: the start command lacks '$word': $start"; status=1; }
done
[[ $tests == *--no-tests=error* ]] ||
  { echo "FAIL: the test command passes when it runs no test: $tests"; status=1; }
folder=$(sed -nE 's/.*cmake -S \. -B ([^ ]+) .*/\1/p' <<<"$tests")
[ -n "$folder" ] && [ "$folder" != build ] ||
  { echo "FAIL: the test command builds in the start command's folder: $tests"; status=1; }
grep -qxF -- "$tests" "$ci" ||
  { echo "FAIL: .ci/run does not run the README's test command: $tests"; status=1; }
# set -e stops at the last command of a && list only: CI must stop itself when the setup, the
# configuration or the build of the test command fails.
after=$(grep -A4 -xF -- "$tests" "$ci" | tail -n +2 | grep -v '^#' | head -2)
expected_after='readme_status=$?
[ "$readme_status" -eq 0 ] || { echo "FAIL: the README'"'"'s test command (status $readme_status)" >&2; exit 1; }'
[ "$after" = "$expected_after" ] ||
  { echo "FAIL: .ci/run goes on when the README's test command fails before its last step"; status=1; }
lines=$(wc -l <"$readme")
[ "$lines" -le 150 ] || { echo "FAIL: README.md has $lines lines, more than 150"; status=1; }
[ $status -eq 0 ] && echo "README commands: ok"
exit $status
