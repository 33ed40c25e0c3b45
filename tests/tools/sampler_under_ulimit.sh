#!/usr/bin/env bash
# Runs lagrange-sample with its address space capped (ulimit -v):
#
# - every mode at 50, 100, 200 and 400 MB: threads that cannot start, and allocations that fail
#   in the exact reference, must never end it by a signal. Each run either prints what it prints
#   without the cap (exit 0) or says "lagrange-sample: Out of memory." and exits 1;
# - the error modes on every core at 100 MB, where one thread has room enough: the threads that
#   cannot get a stack or memory leave their work to the others, and the output is that of
#   --threads 1, byte for byte;
# - the error modes where memory is too small for them even on one thread, the sampler just able
#   to compute the smallest build: "Out of memory." and exit 1, after the header, written before
#   the computation, and the lines computed before.
#
#   sampler_under_ulimit.sh SAMPLER
#
# The sanitizers reserve far more address space than any cap here allows: a sanitized sampler is
# skipped (exit 77), as is a shell that cannot cap the address space.
set -uo pipefail
sampler=$1
if grep -aqE '__(asan|tsan|msan)_init' "$sampler"; then
  echo "SKIP: $sampler is a sanitizer build"
  exit 77
fi
if ! (ulimit -v 1048576) 2>/dev/null; then
  echo "SKIP: the address space cannot be capped here"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the sampler with the address space capped at $1 kilobytes and the arguments after it;
# its output in $work/out, its errors in $work/err, its status in $status.
run_capped() {
  local kilobytes=$1
  shift
  (ulimit -c 0 && ulimit -v "$kilobytes" && exec "$sampler" "$@") >"$work/out" 2>"$work/err"
  status=$?
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Small builds where the output is long; the error modes at sizes where the reference and the
# threads need memory.
modes=("200 10" "--threads 4 200 10" "--literal 100 10" "--errors 300 3" "--sweep 150 3")
for i in "${!modes[@]}"; do
  # shellcheck disable=SC2086
  "$sampler" ${modes[$i]} >"$work/expected$i" 2>/dev/null || fail "[${modes[$i]}] fails without a cap"
done
for megabytes in 50 100 200 400; do
  for i in "${!modes[@]}"; do
    mode=${modes[$i]}
    # shellcheck disable=SC2086
    run_capped $((megabytes * 1024)) $mode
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

# One thread computes these within some 25 MB; a thread per core under 100 MB has to do without
# the stacks and the memory it cannot get. The references take a while on one thread: they are
# computed side by side.
strict=("--sweep 300 2" "--errors 1000 10" "--sweep 150 3" "--errors 300 3")
for i in "${!strict[@]}"; do
  # shellcheck disable=SC2086
  "$sampler" --threads 1 ${strict[$i]} >"$work/single$i" 2>/dev/null &
done
wait
for i in "${!strict[@]}"; do
  mode=${strict[$i]}
  # shellcheck disable=SC2086
  run_capped $((100 * 1024)) $mode
  if [ "$status" -ne 0 ]; then
    fail "100 MB [$mode] on every core: exit $status: $(head -c 200 "$work/err")"
  elif ! cmp -s "$work/out" "$work/single$i"; then
    fail "100 MB [$mode] on every core: output differs from that of --threads 1"
  else
    echo "100 MB [$mode] on every core: the output of --threads 1"
  fi
done

# The smallest cap, in steps of a quarter megabyte, under which the sampler computes the errors
# of the smallest build: the libraries take most of it. The large builds need megabytes more, even
# on one thread: memory is too small for them there.
least=""
for kilobytes in $(seq 8192 256 81920); do
  run_capped "$kilobytes" --errors 1 1
  if [ "$status" -eq 0 ]; then
    least=$kilobytes
    break
  fi
done
if [ -z "$least" ]; then
  fail "--errors 1 1 does not run under 80 MB"
else
  for i in 0 1; do
    mode=${strict[$i]}
    header=$(head -n 1 "$work/single$i")
    # shellcheck disable=SC2086
    run_capped "$least" $mode
    if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "lagrange-sample: Out of memory." ]; then
      fail "${least} KB [$mode]: exit $status: $(head -c 200 "$work/err")"
    elif [ "$(head -n 1 "$work/out")" != "$header" ]; then
      fail "${least} KB [$mode]: the output does not begin with the header"
    elif ! head -n "$(wc -l <"$work/out")" "$work/single$i" | cmp -s - "$work/out"; then
      fail "${least} KB [$mode]: the lines before the error are not those of a whole run"
    else
      echo "${least} KB [$mode]: $(wc -l <"$work/out") lines, then Out of memory."
    fi
  done
fi
[ "$failures" -eq 0 ]
