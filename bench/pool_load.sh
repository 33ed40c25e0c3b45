#!/usr/bin/env bash
# Times the worker pool of the plain sampling (lagrange-sample N m) and reports ratios and
# context switches, all measured in this one run, the programs and thread counts interleaved
# round by round (A B A B ...) so that a change in the machine's load touches them alike:
#
#   1. quiet, N = 400, m = 10: the default thread count against --threads 1, with the voluntary
#      context switches and the system time of the default;
#   2. loaded, N = 400, m = 10: with one busy-loop process per core alongside (started and killed
#      here, each bounded by `timeout`), the default thread count against the best of a few fixed
#      --threads counts; and, under the same load, the small builds N = 100 and N = 70, m = 10,
#      the default against --threads 1 (a small build must be no slower than on one thread);
#   3. quiet, N = 1000, m = 10: the default and --threads <cores> against the floor, the time of
#      --threads 1 divided by the cores;
#   4. the CPU use (user + system time over wall time, in cores) of --sweep 300 3 and
#      --errors 1000 10, reported only.
#
# Every output of a case is compared byte for byte with that of the first program on one thread.
#
# usage: bench/pool_load.sh [SAMPLER [SAMPLER2]]
#   SAMPLER   the lagrange-sample to time (default: build/tools/lagrange-sample)
#   SAMPLER2  a second one (an older build, say), timed in the same rounds
# environment: ROUNDS (default 3) rounds of each comparison; the figures are their medians.
set -euo pipefail

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
samplers=("${@:-$project_dir/build/tools/lagrange-sample}")
if (( ${#samplers[@]} > 2 )); then
  echo "usage: $0 [SAMPLER [SAMPLER2]]" >&2
  exit 2
fi
for sampler in "${samplers[@]}"; do
  if [[ ! -x $sampler ]]; then
    echo "$0: $sampler not found; build the project first" >&2
    exit 1
  fi
done
if [[ ! -x /usr/bin/time ]]; then
  echo "$0: /usr/bin/time (GNU time) is needed for the context switches" >&2
  exit 1
fi
rounds=${ROUNDS:-3}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "$0: ROUNDS must be a positive number" >&2; exit 2; }

cores=$(nproc)
# The fixed thread counts to try under load: 1, 2, 4, 8 and every core, as far as there are cores.
fixed=()
for t in 1 2 4 8 "$cores"; do
  if (( t <= cores )) && [[ " ${fixed[*]} " != *" $t "* ]]; then fixed+=("$t"); fi
done

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/pool_load.XXXXXX")
busy_pids=()
stop_busy() {
  if (( ${#busy_pids[@]} > 0 )); then
    kill "${busy_pids[@]}" 2>/dev/null || true
    wait "${busy_pids[@]}" 2>/dev/null || true
  fi
  busy_pids=()
}
trap 'stop_busy; rm -rf "$work_dir"' EXIT

# measure KEY REFERENCE COMMAND...: runs the command with its output to a file, checks the
# output against REFERENCE (or makes it the reference when that does not exist yet) and appends
# "wall user sys voluntary involuntary" to $work_dir/KEY. Wall time is bash's microsecond clock.
measure() {
  local key=$1 reference=$2
  shift 2
  local out="$work_dir/out" start end
  start=$EPOCHREALTIME
  if ! /usr/bin/time -o "$work_dir/time" -f '%U %S %w %c' "$@" >"$out" 2>"$work_dir/err"; then
    echo "$0: '$*' failed:" >&2
    cat "$work_dir/err" >&2
    exit 1
  fi
  end=$EPOCHREALTIME
  if [[ -e $reference ]]; then
    if ! cmp -s "$reference" "$out"; then
      echo "$0: '$*' prints other bytes than the first program on one thread" >&2
      exit 1
    fi
  else
    mv "$out" "$reference"
  fi
  local rusage
  rusage=$(tail -n 1 "$work_dir/time")
  awk -v s="$start" -v e="$end" -v r="$rusage" 'BEGIN { printf "%.6f %s\n", e - s, r }' \
    >>"$work_dir/$key"
}

# median KEY FIELD: the median of one field (1 wall, 2 user, 3 sys, 4 voluntary, 5 involuntary)
# over the runs of KEY.
median() {
  awk -v f="$2" '{ print $f }' "$work_dir/$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

label() { (( ${#samplers[@]} == 1 )) && echo "" || echo "program $(( $1 + 1 )): "; }

# compare KEY LABEL: with two programs, the ratio of their median wall times in the case KEY,
# where @ stands for the program.
compare() {
  if (( ${#samplers[@]} == 2 )); then
    printf '  program 1 / program 2 (%s): %s\n' "$2" \
      "$(ratio "$(median "${1/@/0}" 1)" "$(median "${1/@/1}" 1)")"
  fi
}

echo "cores (nproc): $cores; rounds: $rounds; figures are medians over the rounds"
for i in "${!samplers[@]}"; do echo "program $(( i + 1 )): ${samplers[$i]}"; done
echo

# 1. Quiet, N = 400.
echo "quiet, N=400 m=10 ($(uptime | sed 's/.*load/load/'))"
for (( r = 0; r < rounds; ++r )); do
  for i in "${!samplers[@]}"; do
    measure "q400-$i-t1" "$work_dir/ref400" "${samplers[$i]}" --threads 1 400 10
    measure "q400-$i-def" "$work_dir/ref400" "${samplers[$i]}" 400 10
  done
done
for i in "${!samplers[@]}"; do
  t1=$(median "q400-$i-t1" 1) def=$(median "q400-$i-def" 1)
  printf '  %sdefault %.3f s, --threads 1 %.3f s: speed-up %s; voluntary switches %s,' \
    "$(label "$i")" "$def" "$t1" "$(ratio "$t1" "$def")" "$(median "q400-$i-def" 4)"
  printf ' involuntary %s, system time %.2f s\n' "$(median "q400-$i-def" 5)" \
    "$(median "q400-$i-def" 3)"
done
compare "q400-@-def" "default"
echo

# 2. Loaded, N = 400: one busy loop per core, each ended by timeout should this script be killed.
for (( b = 0; b < cores; ++b )); do
  timeout 600 bash -c 'while :; do :; done' &
  busy_pids+=($!)
done
sleep 0.5
echo "loaded with $cores busy loops, N=400 m=10 ($(uptime | sed 's/.*load/load/'))"
for (( r = 0; r < rounds; ++r )); do
  for i in "${!samplers[@]}"; do
    measure "l400-$i-def" "$work_dir/ref400" "${samplers[$i]}" 400 10
    for t in "${fixed[@]}"; do
      measure "l400-$i-t$t" "$work_dir/ref400" "${samplers[$i]}" --threads "$t" 400 10
    done
    # Some tens of milliseconds each: five pairs a round, for steadier medians.
    for (( rep = 0; rep < 5; ++rep )); do
      for n in 100 70; do
        measure "l$n-$i-t1" "$work_dir/ref$n" "${samplers[$i]}" --threads 1 "$n" 10
        measure "l$n-$i-def" "$work_dir/ref$n" "${samplers[$i]}" "$n" 10
      done
    done
  done
done
stop_busy
for i in "${!samplers[@]}"; do
  line="" best="" best_t=""
  for t in "${fixed[@]}"; do
    tt=$(median "l400-$i-t$t" 1)
    line+=$(printf ' %s:%.3f' "$t" "$tt")
    if [[ -z $best ]] || awk -v a="$tt" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$tt best_t=$t
    fi
  done
  def=$(median "l400-$i-def" 1)
  printf '  %s--threads T: s%s\n' "$(label "$i")" "$line"
  printf '  %sdefault %.3f s = %s x the best fixed (--threads %s); voluntary switches %s,' \
    "$(label "$i")" "$def" "$(ratio "$def" "$best")" "$best_t" "$(median "l400-$i-def" 4)"
  printf ' system time %.2f s\n' "$(median "l400-$i-def" 3)"
done
compare "l400-@-def" "default"
for n in 100 70; do
  for i in "${!samplers[@]}"; do
    t1=$(median "l$n-$i-t1" 1) def=$(median "l$n-$i-def" 1)
    printf '  %sN=%s m=10: default %.3f s, --threads 1 %.3f s: default / one thread %s\n' \
      "$(label "$i")" "$n" "$def" "$t1" "$(ratio "$def" "$t1")"
  done
  compare "l$n-@-def" "N=$n default"
done
echo

# 3. Quiet, N = 1000: the floor is one thread's time spread perfectly over every core.
echo "quiet, N=1000 m=10 ($(uptime | sed 's/.*load/load/'))"
for i in "${!samplers[@]}"; do
  measure "q1000-$i-t1" "$work_dir/ref1000" "${samplers[$i]}" --threads 1 1000 10
done
for (( r = 0; r < rounds; ++r )); do
  for i in "${!samplers[@]}"; do
    measure "q1000-$i-def" "$work_dir/ref1000" "${samplers[$i]}" 1000 10
    measure "q1000-$i-all" "$work_dir/ref1000" "${samplers[$i]}" --threads "$cores" 1000 10
  done
done
for i in "${!samplers[@]}"; do
  floor=$(awk -v t="$(median "q1000-$i-t1" 1)" -v c="$cores" 'BEGIN { print t / c }')
  def=$(median "q1000-$i-def" 1) all=$(median "q1000-$i-all" 1)
  printf '  %sfloor (--threads 1 / %s) %.3f s; default %.3f s = %s x the floor;' \
    "$(label "$i")" "$cores" "$floor" "$def" "$(ratio "$def" "$floor")"
  printf ' --threads %s %.3f s = %s x; voluntary switches %s\n' "$cores" "$all" \
    "$(ratio "$all" "$floor")" "$(median "q1000-$i-def" 4)"
done
compare "q1000-@-def" "default"
compare "q1000-@-all" "--threads $cores"
echo

# 4. The error modes' CPU use, one run each.
echo "CPU use of the error modes, (user + system) / wall ($(uptime | sed 's/.*load/load/'))"
for i in "${!samplers[@]}"; do
  measure "sweep-$i" "$work_dir/refsweep" "${samplers[$i]}" --sweep 300 3
  measure "errors-$i" "$work_dir/referrors" "${samplers[$i]}" --errors 1000 10
  for mode in "sweep 300 3" "errors 1000 10"; do
    read -r wall user sys _ <"$work_dir/${mode%% *}-$i"
    awk -v l="$(label "$i")" -v m="$mode" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
      printf "  %s--%s: %.3f s, %.1f cores\n", l, m, w, (u + s) / w
    }'
  done
done
