#!/usr/bin/env bash
# Times the error modes of lagrange-sample against the builds they stand beside, one run each,
# side by side on this machine, and reports the ratios:
#   --errors N m   against lagrange-sample N m, on every core and on two (taskset -c 0,1);
#   --sweep Ns ms  against lagrange-sample --literal Ns ms (one thread).
# Then the reference's own costs from bench_core, where it is built: the preparation of a build
# and one sample, at N = 100 and 1000.
#
# usage: bench/errors_speed.sh [BUILD_DIR] [N m [Ns ms]]
#   BUILD_DIR  the CMake build directory (default: build in the project directory)
#   N m        the --errors case (default: 1000 10)
#   Ns ms      the --sweep case (default: 100 10)
set -euo pipefail

usage() {
  echo "usage: $0 [BUILD_DIR] [N m [Ns ms]]" >&2
  exit 2
}

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$project_dir/build"
if (( $# % 2 == 1 )); then
  build_dir=$1
  shift
fi
(( $# <= 4 )) || usage
for arg in "$@"; do
  [[ $arg =~ ^[0-9]+$ ]] || usage
done
n=${1:-1000} m=${2:-10} sweep_n=${3:-100} sweep_m=${4:-10}

sampler="$build_dir/tools/lagrange-sample"
if [[ ! -x $sampler ]]; then
  echo "$0: $sampler not found; build the project first" >&2
  exit 1
fi
bench="$build_dir/bench/bench_core"

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/errors_speed.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT

# run COMMAND...: runs the command with stdout to a file and prints the wall time in seconds,
# from bash's own microsecond clock read right before and after.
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

two_cores=()
if command -v taskset >/dev/null && taskset -c 0,1 true 2>/dev/null; then
  two_cores=(taskset -c 0,1)
fi

echo "cores (nproc): $(nproc); one run per program and case"
echo "N=$n m=$m: build, all cores ..." >&2
t_build=$(run "$sampler" "$n" "$m")
echo "N=$n m=$m: --errors, all cores ..." >&2
t_errors=$(run "$sampler" --errors "$n" "$m")
t_build2=0 t_errors2=0
if (( ${#two_cores[@]} > 0 )); then
  echo "N=$n m=$m: build, 2 cores ..." >&2
  t_build2=$(run "${two_cores[@]}" "$sampler" "$n" "$m")
  echo "N=$n m=$m: --errors, 2 cores ..." >&2
  t_errors2=$(run "${two_cores[@]}" "$sampler" --errors "$n" "$m")
fi
echo "N=$sweep_n m=$sweep_m: --literal ..." >&2
t_literal=$(run "$sampler" --literal "$sweep_n" "$sweep_m")
echo "N=$sweep_n m=$sweep_m: --sweep, all cores ..." >&2
t_sweep=$(run "$sampler" --sweep "$sweep_n" "$sweep_m")

echo
printf '%-34s %10s %10s %8s\n' case "mode s" "base s" ratio
row() {
  awk -v c="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%-34s %10.3f %10.3f %8.2f\n", c, a, b, a / b }'
}
row "--errors $n $m / $n $m, all cores" "$t_errors" "$t_build"
if (( ${#two_cores[@]} > 0 )); then
  row "--errors $n $m / $n $m, 2 cores" "$t_errors2" "$t_build2"
else
  echo "(taskset -c 0,1 is not available here: no 2-core row)"
fi
row "--sweep $sweep_n $sweep_m / --literal" "$t_sweep" "$t_literal"

if [[ -x $bench ]]; then
  echo
  echo "the exact reference alone (bench_core, one thread):"
  "$bench" --benchmark_filter='^BM_ExactReference|^BM_EvaluateFast/(100|1000)$' \
    --benchmark_min_time=0.2 2>/dev/null | grep -E '^BM_'
fi
