#!/usr/bin/env bash
# Runs bench_chart's repaint, zoom-step and readout benchmarks once (five repetitions each, their
# medians) and reports, from that one run, how the time at 3·10^6 points a series compares with
# the time at 3·10^3 and 10^6 with 10^3 (the readout: 3·10^6 with 10^3). Given a second
# bench_chart (another build), runs it right after on the same cases and reports each
# benchmark's time in this build against that one.
#
# usage: bench/chart_ratios.sh [BUILD_DIR [OTHER_BENCH_CHART]]
#   BUILD_DIR          the CMake build directory (default: build in the project directory)
#   OTHER_BENCH_CHART  a bench_chart to compare with, for example an older build's
set -euo pipefail

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$project_dir/build}
other=${2:-}
bench=$build_dir/bench/bench_chart
[[ -x $bench ]] || { echo "no $bench" >&2; exit 2; }
[[ -z $other || -x $other ]] || { echo "no $other" >&2; exit 2; }

filter='^BM_(Repaint|ZoomStep|ReadoutUpdate)/'
export QT_QPA_PLATFORM=offscreen

# name and median real time of five repetitions in milliseconds, one line each, from the console
# table (the CSV reporter refuses counters that only some benchmarks have).
times() {
  "$1" --benchmark_filter="$filter" --benchmark_color=false --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '$1 ~ /^BM_.*_median$/ {
      sub(/_median$/, "", $1); t = $2
      if ($3 == "us") t /= 1000; else if ($3 == "ns") t /= 1e6; else if ($3 == "s") t *= 1000
      print $1, t }'
}

ours=$(times "$bench")
echo "$ours" | awk '{ printf "%-28s %12.4f ms\n", $1, $2 }'
echo
echo "$ours" | awk '
  { t[$1] = $2 }
  END {
    printf "%-52s %8s\n", "ratio (one run)", "x"
    split("Repaint ZoomStep", names, " ")
    for (k in names) {
      n = "BM_" names[k]
      if ((n "/3000000") in t && (n "/3000") in t)
        printf "%-52s %8.2f\n", n "/3000000 / " n "/3000", t[n "/3000000"] / t[n "/3000"]
      if ((n "/1000000") in t && (n "/1000") in t)
        printf "%-52s %8.2f\n", n "/1000000 / " n "/1000", t[n "/1000000"] / t[n "/1000"]
    }
    n = "BM_ReadoutUpdate"
    if ((n "/3000000") in t && (n "/1000") in t)
      printf "%-52s %8.2f\n", n "/3000000 / " n "/1000", t[n "/3000000"] / t[n "/1000"]
  }'

if [[ -n $other ]]; then
  theirs=$(times "$other")
  echo
  printf "%-28s %12s %12s %8s\n" "this build / other" "this ms" "other ms" "ratio"
  join <(echo "$ours" | sort) <(echo "$theirs" | sort) |
    awk '{ printf "%-28s %12.4f %12.4f %8.2f\n", $1, $2, $3, $2 / $3 }'
fi
