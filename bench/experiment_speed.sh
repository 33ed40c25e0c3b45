#!/usr/bin/env bash
# Times the experiment's settings of lagrange-sample against each other, all in this one run, the
# programs interleaved round by round (A B C ... A B C ...) so that a change in the machine's load
# touches them alike, and reports the ratios of the medians, with the goal each one has:
#
#   1. the Chebyshev nodes against the equidistant ones (the default CSV, N m);   goal <= 1.2
#   2. the barycentric form added, against the same nodes without it;            goal <= 1.5
#   3. --errors of every setting against the plain build of the same setting;    goal <= 2
#
# Every output goes to /dev/null. The wall time is the figure; the CPU time (user + system) is
# shown beside it.
#
# usage: bench/experiment_speed.sh [SAMPLER] [N m]
#   SAMPLER  the lagrange-sample to time (default: build/tools/lagrange-sample)
#   N m      the build (default: 1000 10)
# environment: ROUNDS (default 3) rounds; the figures are their medians.
set -euo pipefail

usage() {
  echo "usage: $0 [SAMPLER] [N m]" >&2
  exit 2
}

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sampler="$project_dir/build/tools/lagrange-sample"
if (( $# % 2 == 1 )); then
  sampler=$1
  shift
fi
(( $# == 0 || $# == 2 )) || usage
for arg in "$@"; do
  [[ $arg =~ ^[0-9]+$ ]] || usage
done
n=${1:-1000} m=${2:-10}
rounds=${ROUNDS:-3}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "$0: ROUNDS must be a positive number" >&2; exit 2; }
if [[ ! -x $sampler ]]; then
  echo "$0: $sampler not found; build the project first" >&2
  exit 1
fi
if [[ ! -x /usr/bin/time ]]; then
  echo "$0: /usr/bin/time (GNU time) is needed" >&2
  exit 1
fi

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/experiment_speed.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT

# The settings, by name, and their options.
names=(equidistant chebyshev equidistant+bary chebyshev+bary)
declare -A options=(
  [equidistant]=""
  [chebyshev]="--nodes chebyshev"
  [equidistant+bary]="--barycentric"
  [chebyshev+bary]="--nodes chebyshev --barycentric"
)
# A case is a mode (plain or errors) and a setting.
cases=()
for name in "${names[@]}"; do cases+=("plain:$name" "errors:$name"); done

# run CASE: runs the case once, appending "wall cpu" to its file.
run() {
  local mode=${1%%:*} name=${1#*:} extra
  read -r -a extra <<<"${options[$name]}"
  [[ $mode == errors ]] && extra=(--errors "${extra[@]}")
  local start end
  start=$EPOCHREALTIME
  if ! /usr/bin/time -f '%U %S' -o "$work_dir/time" "$sampler" "${extra[@]}" "$n" "$m" \
      >/dev/null 2>"$work_dir/err"; then
    echo "$0: '$sampler ${extra[*]} $n $m' failed:" >&2
    cat "$work_dir/err" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" '{ printf "%.6f %.2f\n", e - s, $1 + $2 }' "$work_dir/time" \
    >>"$work_dir/${1//[:+]/_}"
}

# median CASE COLUMN: the median of the case's column (1 wall, 2 CPU).
median() {
  sort -n -k"$2,$2" "$work_dir/${1//[:+]/_}" |
    awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "N=$n m=$m, $rounds rounds, cores (nproc): $(nproc)"
for (( r = 1; r <= rounds; ++r )); do
  echo "round $r of $rounds ..." >&2
  for c in "${cases[@]}"; do run "$c"; done
done

echo
printf '%-40s %8s %8s %7s %9s %6s  %s\n' case "wall s" "base s" ratio "cpu ratio" goal ""
row() {  # row LABEL CASE BASE GOAL
  local a b ca cb
  a=$(median "$2" 1) b=$(median "$3" 1) ca=$(median "$2" 2) cb=$(median "$3" 2)
  awk -v l="$1" -v a="$a" -v b="$b" -v ca="$ca" -v cb="$cb" -v g="$4" 'BEGIN {
    r = a / b
    printf "%-40s %8.3f %8.3f %7.2f %9s %6s  %s\n", l, a, b, r,
      (cb > 0) ? sprintf("%.2f", ca / cb) : "-", "<=" g,
      (r <= g) ? "met" : sprintf("missed by %.0f%%", (r / g - 1) * 100) }'
}
row "chebyshev / equidistant" plain:chebyshev plain:equidistant 1.2
row "equidistant+bary / equidistant" plain:equidistant+bary plain:equidistant 1.5
row "chebyshev+bary / chebyshev" plain:chebyshev+bary plain:chebyshev 1.5
for name in "${names[@]}"; do
  row "--errors / plain, $name" "errors:$name" "plain:$name" 2
done
