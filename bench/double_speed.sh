#!/usr/bin/env bash
# The double arithmetic against the extended one: the same slice of the samples of the build
# N m = N 10 (bench_core's BM_BuildSampleSlice, one thread), both timed in this one run, and the
# ratio of the extended time to the double time, with its goal: at least 3.5.
#
# usage: bench/double_speed.sh [BENCH_CORE [N]]
#        (defaults: build/bench/bench_core, 600; N one of those bench_core times: 100, 600, 1000)
# environment: REPETITIONS (default 5); the figures are the medians.
set -euo pipefail
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$project_dir/build/bench/bench_core}
n=${2:-600}
repetitions=${REPETITIONS:-5}
[[ -x $bench ]] || { echo "$0: $bench not found; build the project first" >&2; exit 1; }
[[ $n =~ ^[0-9]+$ ]] || { echo "$0: N must be a number, not $n" >&2; exit 2; }
"$bench" --benchmark_filter="^BM_BuildSampleSlice/$n/" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, -v n="$n" '$1 ~ /_median"?$/ {
      if ($1 ~ ("/" n "/1_")) d = $3; else if ($1 ~ ("/" n "/0_")) e = $3
    }
    END {
      if (d == "" || e == "") { print "no figures for N = " n > "/dev/stderr"; exit 1 }
      printf "N = %d: extended %.2f ms, double %.2f ms per slice: double %.2fx faster (goal >= 3.5)\n",
             n, e, d, e / d
    }'
