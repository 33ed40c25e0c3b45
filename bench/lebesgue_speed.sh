#!/usr/bin/env bash
# Times lagrange-sample --lebesgue N m against the plain build lagrange-sample N m, one run each
# on every core this shell may use, and reports the ratio.
#
# usage: bench/lebesgue_speed.sh [BUILD_DIR] [N m]
#   BUILD_DIR  the CMake build directory (default: build in the project directory)
#   N m        the case (default: 1000 10)
set -euo pipefail

usage() {
  echo "usage: $0 [BUILD_DIR] [N m]" >&2
  exit 2
}

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$project_dir/build"
if (( $# % 2 == 1 )); then
  build_dir=$1
  shift
fi
(( $# <= 2 )) || usage
for arg in "$@"; do
  [[ $arg =~ ^[0-9]+$ ]] || usage
done
n=${1:-1000} m=${2:-10}

sampler="$build_dir/tools/lagrange-sample"
if [[ ! -x $sampler ]]; then
  echo "$0: $sampler not found; build the project first" >&2
  exit 1
fi

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/lebesgue_speed.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT

# run COMMAND...: runs the command with stdout to a file and prints the wall time in seconds.
run() {
  local start end
  start=$EPOCHREALTIME
  if ! "$@" >"$work_dir/out" 2>"$work_dir/err"; then
    echo "$0: '$*' failed:" >&2
    cat "$work_dir/err" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

echo "cores (nproc): $(nproc); one run per program"
echo "N=$n m=$m: build ..." >&2
t_build=$(run "$sampler" "$n" "$m")
echo "N=$n m=$m: --lebesgue ..." >&2
t_lebesgue=$(run "$sampler" --lebesgue "$n" "$m")
tail -n 1 "$work_dir/out"

echo
printf '%-34s %10s %10s %8s\n' case "mode s" "base s" ratio
awk -v c="--lebesgue $n $m / $n $m" -v a="$t_lebesgue" -v b="$t_build" \
  'BEGIN { printf "%-34s %10.3f %10.3f %8.2f\n", c, a, b, a / b }'
