#!/usr/bin/env bash
# F typed as a formula against the built-in F, all figures of one run:
#  1. F alone at every sample of N = 1000, m = 10 in each format (bench_formula's BM_FAtSamples, one
#     call per sample as the build makes them, and BM_FormulaAtSamplesBatch, all samples in one
#     call): the exercise's F typed as a formula and Runge's function against the built-in F
#     (goal <= 1.5), and sin(pi*x) for the record;
#  2. whole builds `lagrange-sample N m` (all cores, or THREADS), the runs alternating:
#     --function runge against the default (goal <= 1.1), the exercise's F typed as a formula
#     against the default (goal within 2 %, and the same bytes), --function sin for the record,
#     and, when BASE_SAMPLE names another lagrange-sample (a build of an earlier commit), the
#     default against that one's default (goal within 2 %, and the same bytes).
#
# usage: bench/formula_speed.sh [BUILD_DIR [N [m]]]   (defaults: build, 1000, 10)
# environment: REPETITIONS (default 5, at least 3 for the benchmark); BASE_SAMPLE; THREADS (the
# builds' --threads; default all cores); the figures are medians.
set -euo pipefail
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$project_dir/build}
n=${2:-1000}
m=${3:-10}
repetitions=${REPETITIONS:-5}
bench=$build/bench/bench_formula
sample=$build/tools/lagrange-sample
for program in "$bench" "$sample"; do
  [[ -x $program ]] || { echo "$0: $program not found; build the project first" >&2; exit 1; }
done
[[ $n =~ ^[0-9]+$ && $m =~ ^[0-9]+$ ]] || { echo "$0: N and m must be numbers" >&2; exit 2; }
exercise='sqrt(x)*x/(sqrt(x*10*x+1)*(x*x+1))'

echo "F at the $((1000 * 10 + 1)) samples of N = 1000, m = 10, one thread, medians of $((repetitions < 3 ? 3 : repetitions)):"
"$bench" --benchmark_filter='/[0-3]$' \
  --benchmark_repetitions="$((repetitions < 3 ? 3 : repetitions))" \
  --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      t[name] = $3
    }
    END {
      split("rtl::Extended double float", formats, " ")
      split("extended double single", names, " ")
      label[1] = "exercise F as a formula"; label[2] = "runge"; label[3] = "sin(pi*x)"
      for (k = 1; k <= 3; ++k) {
        format = formats[k]
        f = t["BM_FAtSamples<" format ">/0"]
        if (f == "") { print "no figures" > "/dev/stderr"; exit 1 }
        printf " %s:\n  built-in F                         %9.1f us\n", names[k], f
        for (i = 1; i <= 3; ++i) {
          one = t["BM_FAtSamples<" format ">/" i]
          all = t["BM_FormulaAtSamplesBatch<" format ">/" i]
          printf "  %-24s per call %9.1f us (%6.2fx)   batch %9.1f us (%6.2fx)%s\n", label[i],
                 one, one / f, all, all / f, i < 3 ? "   goal <= 1.5x" : ""
        }
      }
    }'

# One run of lagrange-sample with the given options: "wall cpu" in seconds (cpu: user + system,
# steadier than the wall time on a busy machine); its output's sum into $tmp/sum.
run() {
  /usr/bin/time -f "%e %U %S" -o "$tmp/time" "$@" ${THREADS:+--threads "$THREADS"} "$n" "$m" |
    md5sum | cut -c1-32 >"$tmp/sum"
  awk '{ printf "%.3f,%.3f\n", $1, $2 + $3 }' "$tmp/time"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
declare -A times sums
variants=(default runge exercise sin)
[[ -n ${BASE_SAMPLE:-} ]] && variants+=(base)
for ((r = 0; r < repetitions; ++r)); do
  for v in "${variants[@]}"; do
    case $v in
      default) times[$v]+="$(run "$sample") " ;;
      runge) times[$v]+="$(run "$sample" --function runge) " ;;
      exercise) times[$v]+="$(run "$sample" --function "$exercise") " ;;
      sin) times[$v]+="$(run "$sample" --function sin) " ;;
      base) times[$v]+="$(run "$BASE_SAMPLE") " ;;
    esac
    sums[$v]=$(cat "$tmp/sum")
  done
done
# The median of the field (1 wall, 2 cpu) of the runs.
median() {
  tr ' ' '\n' | grep . | cut -d, -f"$1" | sort -g |
    awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}
threads="all cores ($(nproc))"
[[ -n ${THREADS:-} ]] && threads="--threads $THREADS"
echo "lagrange-sample $n $m, $threads, $repetitions alternating runs, medians of wall and CPU time:"
dw=$(echo "${times[default]}" | median 1)
dc=$(echo "${times[default]}" | median 2)
for v in "${variants[@]}"; do
  w=$(echo "${times[$v]}" | median 1)
  c=$(echo "${times[$v]}" | median 2)
  case $v in
    default) goal="" ;;
    runge) goal="goal <= 1.1x" ;;
    exercise) goal="goal within 2 %" ;;
    sin) goal="(every F through MPFR, for the record)" ;;
    base) goal="goal within 2 % (the default against BASE_SAMPLE's)" ;;
  esac
  same=""
  if [[ $v == exercise || $v == base ]]; then
    [[ ${sums[$v]} == "${sums[default]}" ]] && same=", same bytes" || same=", OUTPUT DIFFERS"
  fi
  printf "  %-9s wall %7.3f s %6.3fx   cpu %8.3f s %6.3fx   %s%s\n" "$v" "$w" \
    "$(echo "$w $dw" | awk '{ print $1 / $2 }')" "$c" "$(echo "$c $dc" | awk '{ print $1 / $2 }')" \
    "$goal" "$same"
done
