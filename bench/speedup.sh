#!/usr/bin/env bash
# Times the literal sampler against the fast one on one thread and on every core, one run each,
# side by side on this machine, checks that all three print the same bytes and reports the
# speed-ups as ratios. Where the build has lagrange-sample-soft (the same sampler on the software
# extended arithmetic), it is timed too, on one thread and on every core, and checked against the
# same bytes.
#
# usage: bench/speedup.sh [BUILD_DIR] [N m]...
#   BUILD_DIR  the CMake build directory (default: build in the project directory)
#   N m        the cases to time (default: "100 10" "300 10")
set -euo pipefail

usage() {
  echo "usage: $0 [BUILD_DIR] [N m]..." >&2
  exit 2
}

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$project_dir/build"
# An odd number of arguments starts with the build directory; the rest come in pairs.
if (( $# % 2 == 1 )); then
  build_dir=$1
  shift
fi
if (( $# == 0 )); then
  set -- 100 10 300 10
fi
for arg in "$@"; do
  [[ $arg =~ ^[0-9]+$ ]] || usage
done

fast="$build_dir/tools/lagrange-sample"
if [[ ! -x $fast ]]; then
  echo "$0: $fast not found; build the project first" >&2
  exit 1
fi

soft="$build_dir/tools/lagrange-sample-soft"
[[ -x $soft ]] || soft=''

cores=$(nproc)
online=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo "$cores")

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/speedup.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT

# run OUTPUT COMMAND...: runs the command with stdout to OUTPUT and prints the wall time in
# seconds. The timer is bash's own microsecond clock, read right before and after.
run() {
  local output=$1
  shift
  local start end
  start=$EPOCHREALTIME
  if ! "$@" >"$output" 2>"$output.err"; then
    echo "$0: '$*' failed:" >&2
    cat "$output.err" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

echo "cores (nproc): $cores"
if [[ $online != "$cores" ]]; then
  echo "note: $online processors online, $cores of them available to this process"
fi
echo "one run per program and case; all-cores = lagrange-sample without --threads"
echo

rows=()
while (( $# > 0 )); do
  n=$1 m=$2
  shift 2
  lit_out="$work_dir/literal-$n-$m.csv"
  one_out="$work_dir/fast1-$n-$m.csv"
  all_out="$work_dir/fastall-$n-$m.csv"
  echo "N=$n m=$m: literal ..." >&2
  t_lit=$(run "$lit_out" "$fast" --literal "$n" "$m")
  echo "N=$n m=$m: fast, 1 thread ..." >&2
  t_one=$(run "$one_out" "$fast" --threads 1 "$n" "$m")
  echo "N=$n m=$m: fast, all cores ..." >&2
  t_all=$(run "$all_out" "$fast" "$n" "$m")
  t_soft_one=0 t_soft_all=0
  if [[ -n $soft ]]; then
    echo "N=$n m=$m: software arithmetic, 1 thread ..." >&2
    t_soft_one=$(run "$work_dir/soft1-$n-$m.csv" "$soft" --threads 1 "$n" "$m")
    echo "N=$n m=$m: software arithmetic, all cores ..." >&2
    t_soft_all=$(run "$work_dir/softall-$n-$m.csv" "$soft" "$n" "$m")
    for variant in soft1 softall; do
      if ! cmp "$lit_out" "$work_dir/$variant-$n-$m.csv" >&2; then
        echo "$0: N=$n m=$m: lagrange-sample-soft ($variant) differs from the literal output" >&2
        exit 1
      fi
    done
  fi

  if ! cmp "$lit_out" "$one_out" >&2; then
    echo "$0: N=$n m=$m: lagrange-sample --threads 1 differs from the literal output" >&2
    exit 1
  fi
  if ! cmp "$lit_out" "$all_out" >&2; then
    echo "$0: N=$n m=$m: lagrange-sample (all cores) differs from the literal output" >&2
    exit 1
  fi
  lines=$(wc -l <"$lit_out")
  echo "N=$n m=$m: the outputs are byte-identical ($lines lines)" >&2
  rows+=("$n $m $t_lit $t_one $t_all $t_soft_one $t_soft_all")
done

echo
printf '%6s %6s %12s %12s %12s %12s %12s %11s\n' \
  N m "literal s" "fast-1 s" "fast-all s" "x lit/1" "x lit/all" "efficiency"
for row in "${rows[@]}"; do
  read -r n m t_lit t_one t_all <<<"$row"
  awk -v n="$n" -v m="$m" -v l="$t_lit" -v o="$t_one" -v a="$t_all" -v c="$cores" 'BEGIN {
    printf "%6d %6d %12.3f %12.3f %12.3f %12.1f %12.1f %11.2f\n",
           n, m, l, o, a, l / o, l / a, o / (a * c)
  }'
done
echo
echo "x lit/1 = literal / fast-1; x lit/all = literal / fast-all;" \
     "efficiency = fast-1 / (fast-all * cores)"

if [[ -n $soft ]]; then
  echo
  echo "software extended arithmetic (lagrange-sample-soft) against the x87 hardware:"
  printf '%6s %6s %12s %12s %12s %12s %14s\n' \
    N m "soft-1 s" "soft-all s" "x soft/fast1" "x soft/fastall" "x lit/soft-all"
  for row in "${rows[@]}"; do
    read -r n m t_lit t_one t_all t_soft_one t_soft_all <<<"$row"
    awk -v n="$n" -v m="$m" -v l="$t_lit" -v o="$t_one" -v a="$t_all" \
        -v so="$t_soft_one" -v sa="$t_soft_all" 'BEGIN {
      printf "%6d %6d %12.3f %12.3f %12.1f %12.1f %14.2f\n", n, m, so, sa, so / o, sa / a, l / sa
    }'
  done
  echo
  echo "x soft/fast1 = soft-1 / fast-1 (the cost of software arithmetic per thread);" \
       "x lit/soft-all > 1: all cores in software beat the literal hardware program"
fi
