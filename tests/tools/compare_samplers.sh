#!/usr/bin/env bash
# Two samplers give the same output, byte for byte, and the same errors and exit statuses, over
# many degrees and point counts: the hardware x87 build against the software-arithmetic build
# (or against a cross-built one run under an emulator, given as a command with its arguments).
#
#   compare_samplers.sh REFERENCE -- CANDIDATE [ARG...] [-- CASES]
#
# CASES is "quick" (the default) or "full".
set -u -o pipefail
reference=$1
shift
[ "$1" = "--" ] || { echo "usage: $0 REFERENCE -- CANDIDATE [ARG...] [-- quick|full]" >&2; exit 2; }
shift
candidate=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do candidate+=("$1"); shift; done
cases=quick
[ $# -ge 2 ] && cases=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

runs=()
for n in $(seq 1 40); do runs+=("$n 1" "$n 3"); done
runs+=("41 10" "45 7" "60 10" "70 10" "80 10" "100 10" "150 4" "200 2")
# Empty builds, faults and refusals must agree as well.
runs+=("5 -1" "0 5" "5 0" "1001 1" "1000 3000000" "abc 1" "\$10 x3")
# The experiment's nodes and forms. A candidate built without Arb has neither the exact errors
# nor Chebyshev nodes and says so; it is compared on the rest.
runs+=("41 3 --barycentric" "7 5 --literal --barycentric")
# The double arithmetic, in every mode, with its faults (form 2 from about N = 700 on).
runs+=("41 3 --arithmetic=double" "30 3 --arithmetic=double --barycentric --literal"
  "50 4 --arithmetic=double --threads=3" "700 2 --arithmetic=double" "5 0 --arithmetic=double")
probe=$("${candidate[@]}" --errors 1 1 2>&1 >/dev/null)
if [[ $probe == *"built without Arb"* ]]; then
  echo "the candidate has no exact errors: not compared on them"
else
  runs+=("12 3 --errors --barycentric" "9 2 --sweep --barycentric --threads=3"
    "12 3 --arithmetic=double --errors --barycentric" "9 2 --arithmetic=double --sweep")
fi
probe=$("${candidate[@]}" --nodes=chebyshev 1 1 2>&1 >/dev/null)
if [[ $probe == *"they need Arb"* ]]; then
  echo "the candidate has no Chebyshev nodes: not compared on them"
else
  runs+=("7 5 --nodes=chebyshev" "30 3 --nodes=chebyshev --barycentric"
    "100 2 --nodes=chebyshev --barycentric" "0 5 --nodes=chebyshev"
    "25 3 --errors --nodes=chebyshev --barycentric" "30 2 --errors --nodes chebyshev --threads 2"
    "12 3 --sweep --nodes=chebyshev --barycentric" "5 0 --errors --nodes=chebyshev"
    "60 3 --arithmetic=double --nodes=chebyshev --barycentric"
    "20 3 --arithmetic=double --errors --nodes=chebyshev --barycentric"
    "10 2 --arithmetic=double --sweep --nodes=chebyshev --barycentric"
    "20 3 --function runge" "20 3 --function runge --nodes=chebyshev --literal"
    "12 3 --errors --function runge --nodes=chebyshev --barycentric"
    "15 4 --arithmetic=single --interval -3.5 1e2 --function exp --nodes=chebyshev"
    "9 3 --arithmetic=double --interval 0.1 0.7 --function sin --barycentric")
fi
if [ "$cases" = full ]; then
  runs+=("300 10" "500 2" "1000 1")
fi

failed=0
for run in "${runs[@]}"; do
  read -r n m options <<<"$run"
  read -r -a extra <<<"$options"
  "$reference" "${extra[@]}" "$n" "$m" >"$work/ref.out" 2>"$work/ref.err"
  ref_status=$?
  "${candidate[@]}" "${extra[@]}" "$n" "$m" >"$work/cand.out" 2>"$work/cand.err"
  cand_status=$?
  if [ $ref_status -ne $cand_status ] || ! cmp -s "$work/ref.out" "$work/cand.out" ||
      ! cmp -s "$work/ref.err" "$work/cand.err"; then
    echo "DIFFERENT: N=$n m=$m $options (status $ref_status vs $cand_status)"
    cmp "$work/ref.out" "$work/cand.out" | head -1
    diff "$work/ref.err" "$work/cand.err" | head -4
    failed=$((failed + 1))
  fi
done
echo "${#runs[@]} cases, $failed different"
[ $failed -eq 0 ]
