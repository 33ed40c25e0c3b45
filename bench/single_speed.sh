#!/usr/bin/env bash
# The IEEE formats against the extended arithmetic at one degree, one thread, all timed in this
# one run:
#   - form 1 alone at one abscissa in each format (bench_core's BM_EvaluateForm1): the n²
#     divisions that are nearly all of a build's time, measured through the evaluator. A single
#     build of forms 1 and 2 faults in its preparation from N = 119 on, so at N = 600 only form 1
#     alone has an evaluator in every format;
#   - the extended evaluator's whole abscissa (BM_EvaluateFast: F and forms 1 and 2) against the
#     inner loops of forms 1 and 2 alone in double and in float (BM_LaneKernels, the code chosen
#     for this processor), which run a little above what the evaluators reach.
# Goals: double >= 3.5, single >= 6.
#
# usage: bench/single_speed.sh [BENCH_CORE [N]]
#        (defaults: build/bench/bench_core, 600; N one of those bench_core times: 100, 600)
# environment: REPETITIONS (default 5); the figures are the medians.
set -euo pipefail
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=${1:-$project_dir/build/bench/bench_core}
n=${2:-600}
repetitions=${REPETITIONS:-5}
[[ -x $bench ]] || { echo "$0: $bench not found; build the project first" >&2; exit 1; }
[[ $n =~ ^[0-9]+$ ]] || { echo "$0: N must be a number, not $n" >&2; exit 2; }
"$bench" --benchmark_filter="^BM_EvaluateFast/$n\$|^BM_LaneKernels<(double|float)>/$n/0\$|^BM_EvaluateForm1/$n/" \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, -v n="$n" '$1 ~ /_median"?$/ {
      if ($1 ~ /<double>/) d = $3; else if ($1 ~ /<float>/) s = $3;
      else if ($1 ~ ("Form1/" n "/0_")) e1 = $3; else if ($1 ~ ("Form1/" n "/1_")) d1 = $3;
      else if ($1 ~ ("Form1/" n "/2_")) s1 = $3; else e = $3
    }
    END {
      if (e == "" || d == "" || s == "" || e1 == "" || d1 == "" || s1 == "") {
        print "no figures for N = " n > "/dev/stderr"; exit 1
      }
      printf "N = %d, form 1 at one abscissa: extended %.1f us, double %.1f us, single %.1f us\n",
             n, e1, d1, s1
      printf "measured: double %.2fx faster (goal >= 3.5), single %.2fx faster (goal >= 6)\n",
             e1 / d1, e1 / s1
      printf "forms 1 and 2: extended %.1f us per abscissa; inner loops double %.1f us, float %.1f us\n",
             e, d, s
      printf "estimated: double %.2fx faster, single %.2fx faster\n", e / d, e / s
    }'
