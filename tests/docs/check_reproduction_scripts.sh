#!/usr/bin/env bash
# Runs the NumPy scripts of docs/computation.md, as the page prints them, and compares what they
# print with lagrange-sample's output for the same settings, byte for byte, faults included: the
# page claims that its steps reproduce every point, and this keeps the claim true.
#
#   check_reproduction_scripts.sh SAMPLER COMPUTATION_MD
#
# Skipped (exit 77) where no Python 3 with NumPy is found, or where NumPy's longdouble is not the
# x87 extended format.
set -uo pipefail
sampler=$1
page=$2

python=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import numpy' 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "SKIP: no python3 with numpy"
  exit 77
fi
if ! "$python" -c 'import numpy as np; assert np.finfo(np.longdouble).nmant == 63' 2>/dev/null; then
  echo "SKIP: numpy's longdouble is not the x87 extended format here"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The page's python blocks in order: the exercise's script, then the one with the settings.
awk -v dir="$work" '
  /^```python$/ { inside = 1; count++; next }
  /^```$/ { inside = 0; next }
  inside { print > (dir "/script" count ".py") }
  END { print count > (dir "/count") }
' "$page"
if [ "$(cat "$work/count")" != 2 ]; then
  echo "FAIL: $page has $(cat "$work/count") python blocks, expected 2"
  exit 1
fi

# script|arguments: the script's words chebyshev, barycentric, double and single stand for the
# sampler's options. Some end in a fault: 816 and 857 in double and 132 in single at the first
# sample, after two of its curves; 86 in single at the last sample, after its F.
cases=(
  "1|2 2"
  "1|7 5"
  "1|30 3"
  "2|7 5"
  "2|12 3 chebyshev barycentric"
  "2|60 2 barycentric"
  "2|2 2 double"
  "2|30 3 double"
  "2|12 3 chebyshev barycentric double"
  "2|30 3 chebyshev barycentric double"
  "2|816 1 double"
  "2|857 1 chebyshev barycentric double"
  "2|30 3 single"
  "2|12 3 chebyshev barycentric single"
  "2|86 1 single"
  "2|132 1 barycentric single"
)

failures=0
for i in "${!cases[@]}"; do
  script=${cases[$i]%%|*}
  read -r -a words <<<"${cases[$i]#*|}"
  options=()
  for word in "${words[@]:2}"; do
    case $word in
      chebyshev) options+=(--nodes chebyshev) ;;
      barycentric) options+=(--barycentric) ;;
      double) options+=(--arithmetic double) ;;
      single) options+=(--arithmetic single) ;;
    esac
  done
  "$python" "$work/script$script.py" "${words[@]}" >"$work/reproduced" 2>"$work/reproduced.err"
  reproduced_status=$?
  "$sampler" "${options[@]}" "${words[@]:0:2}" >"$work/sampled" 2>"$work/sampled.err"
  sampled_status=$?
  label="script $script, ${cases[$i]#*|}"
  if ! cmp -s "$work/reproduced" "$work/sampled"; then
    echo "FAIL: [$label] the outputs differ: $(cmp "$work/reproduced" "$work/sampled" 2>&1)"
    tail -n 3 "$work/reproduced.err"
    failures=$((failures + 1))
  elif [ "$reproduced_status" != "$sampled_status" ] || { [ "$sampled_status" != 0 ] &&
    [ "lagrange-sample: $(cat "$work/reproduced.err")" != "$(cat "$work/sampled.err")" ]; }; then
    echo "FAIL: [$label] exit $reproduced_status, '$(cat "$work/reproduced.err")'," \
      "but the sampler's exit $sampled_status, '$(cat "$work/sampled.err")'"
    failures=$((failures + 1))
  else
    echo "ok: [$label] $(wc -l <"$work/sampled") lines, exit $sampled_status"
  fi
done
if [ "$failures" -ne 0 ]; then
  echo "FAIL: $failures of ${#cases[@]} cases"
  exit 1
fi
echo "the page's scripts reproduce ${#cases[@]} outputs byte for byte"
