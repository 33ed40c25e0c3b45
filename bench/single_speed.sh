#!/usr/bin/env bash
# An estimate of the IEEE formats against the extended arithmetic, until single precision has an
# evaluator of its own: the extended evaluator's time per abscissa (bench_core's
# BM_EvaluateFast/N: F and forms 1 and 2, one thread) against the inner loops of forms 1 and 2
# alone in double and in float (BM_LaneKernels, the code chosen for this processor), all timed in
# this one run. The loops are nearly all of an IEEE abscissa's time (n² steps against a few n),
# so the ratios run a little above what the evaluators reach. Goals: double >= 3.5, single >= 6.
#
# usage: bench/single_speed.sh [BENCH_CORE [N]]
#        (defaults: build/bench/bench_core, 600; N one of those bench_core times: 100, 600, 1000)
# environment: REPETITIONS (default 5); the figures are the medians.
set -euo pipefail
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$project_dir/build/bench/bench_core}
n=${2:-600}
repetitions=${REPETITIONS:-5}
[[ -x $bench ]] || { echo "$0: $bench not found; build the project first" >&2; exit 1; }
[[ $n =~ ^[0-9]+$ ]] || { echo "$0: N must be a number, not $n" >&2; exit 2; }
"$bench" --benchmark_filter="^BM_EvaluateFast/$n\$|^BM_LaneKernels<(double|float)>/$n/0\$" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, -v n="$n" '$1 ~ /_median"?$/ {
      if ($1 ~ /<double>/) d = $3; else if ($1 ~ /<float>/) s = $3; else e = $3
    }
    END {
      if (e == "" || d == "" || s == "") { print "no figures for N = " n > "/dev/stderr"; exit 1 }
      printf "N = %d: extended %.1f us per abscissa; inner loops double %.1f us, float %.1f us\n",
             n, e, d, s
      printf "estimated: double %.2fx faster (goal >= 3.5), single %.2fx faster (goal >= 6)\n",
             e / d, e / s
    }'
