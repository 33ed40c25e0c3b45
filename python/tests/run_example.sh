#!/usr/bin/env bash
# Runs the example script with PYTHON in a temporary folder of its own and checks that it drew its
# pictures; the folder goes when it ends.
#
#   run_example.sh PYTHON SCRIPT
set -euo pipefail
python=$1 script=$2
work_dir=$(mktemp -d "${TMPDIR:-/tmp}/python_example.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT
"$python" "$script" --out "$work_dir"
for picture in exercise-chart.png errors-split.png; do
  [ -s "$work_dir/$picture" ] || { echo "FAIL: $picture was not drawn" >&2; exit 1; }
done
echo "example: drew $(ls "$work_dir" | tr '\n' ' ')"
