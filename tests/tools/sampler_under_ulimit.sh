#!/usr/bin/env bash
# Runs lagrange-sample in every mode with its address space capped at 50, 100, 200 and 400 MB:
# threads that cannot start, and allocations that fail in the exact reference, must never end it
# by a signal. Each run either prints what it prints without the cap (exit 0) or says
# "lagrange-sample: Out of memory." and exits 1.
#
#   sampler_under_ulimit.sh SAMPLER
#
# The sanitizers reserve far more address space than any cap here allows: a sanitized sampler is
# skipped (exit 77).
set -uo pipefail
sampler=$1
if grep -aqE '__(asan|tsan|msan)_init' "$sampler"; then
  echo "SKIP: $sampler is a sanitizer build"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Small builds where the output is long; the error modes at sizes where the reference and the
# threads need memory.
modes=("200 10" "--threads 4 200 10" "--literal 100 10" "--errors 300 3" "--sweep 150 3")
failures=0
for i in "${!modes[@]}"; do
  # shellcheck disable=SC2086
  "$sampler" ${modes[$i]} >"$work/expected$i" 2>/dev/null || {
    echo "FAIL: [${modes[$i]}] fails without a cap"
    failures=$((failures + 1))
  }
done
for megabytes in 50 100 200 400; do
  for i in "${!modes[@]}"; do
    mode=${modes[$i]}
    # shellcheck disable=SC2086
    (ulimit -c 0 && ulimit -v $((megabytes * 1024)) && exec "$sampler" $mode) \
      >"$work/out" 2>"$work/err"
    status=$?
    case $status in
      0) if cmp -s "$work/out" "$work/expected$i"; then
           result="its output"
         else
           result="FAIL: output differs from the one without a cap"
         fi ;;
      1) if [ "$(cat "$work/err")" = "lagrange-sample: Out of memory." ]; then
           result="Out of memory."
         else
           result="FAIL: exit 1 with: $(head -c 200 "$work/err")"
         fi ;;
      *) result="FAIL: exit $status: $(head -c 200 "$work/err")" ;;
    esac
    echo "${megabytes} MB [$mode]: $result"
    case $result in FAIL*) failures=$((failures + 1)) ;; esac
  done
done
[ "$failures" -eq 0 ]
