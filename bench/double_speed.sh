#!/usr/bin/env bash
# The double arithmetic against the extended one: the same slice of the samples of the build
# N m = 1000 10 (bench_core's BM_BuildSampleSlice), both timed in this one run, and the ratio of
# the extended time to the double time, with its goal: at least 2.
#
# usage: bench/double_speed.sh [BENCH_CORE]   (default: build/bench/bench_core)
# environment: REPETITIONS (default 5); the figures are the medians.
set -euo pipefail
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$project_dir/build/bench/bench_core}
repetitions=${REPETITIONS:-5}
[[ -x $bench ]] || { echo "$0: $bench not found; build the project first" >&2; exit 1; }
"$bench" --benchmark_filter='^BM_BuildSampleSlice/1000/' \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ {
      if ($1 ~ /1000\/1/) d = $3; else if ($1 ~ /1000\/0/) e = $3
    }
    END {
      if (d == "" || e == "") { print "no figures" > "/dev/stderr"; exit 1 }
      printf "extended %.2f ms, double %.2f ms per slice: double %.2fx faster (goal >= 2)\n",
             e, d, e / d
    }'
