#!/usr/bin/env bash
# The README's table of Runge's function holds what the sampler prints: each figure of a row
# ("| nodes | N | method | data | form 1 | form 2 |", figures as "1.04·10^5" or "58.6") is the
# sampler's --sweep maximum for that degree, written to the digits the table gives.
#   check_runge_table.sh <lagrange-sample> <README.md>
set -euo pipefail
export LC_ALL=C.UTF-8
sampler=$1
readme=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/runge_table-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$sampler" --sweep --function runge 40 10 >"$work/equidistant.csv"
"$sampler" --sweep --function runge --nodes chebyshev 40 10 >"$work/chebyshev.csv"
rows=$(grep -E '^\| (equidistant|Chebyshev) \| [0-9]+ \|' "$readme" || true)
count=$(printf '%s\n' "$rows" | grep -c . || true)
if [[ $count -ne 6 ]]; then
  echo "expected 6 rows of Runge's function in $readme, found $count" >&2
  exit 1
fi
failed=0
while IFS='|' read -r _ nodes degree method data form1 form2 _; do
  nodes=$(echo "$nodes" | tr -d ' ' | tr '[:upper:]' '[:lower:]')
  degree=$(echo "$degree" | tr -d ' ')
  line=$(awk -F, -v n="$degree" '$1 == n' "$work/$nodes.csv")
  column=2
  for written in "$method" "$data" "$form1" "$form2"; do
    written=$(echo "$written" | tr -d ' ')
    printed=$(echo "$line" | cut -d, -f"$column")
    # "1.04·10^5" -> 1.04e5; the figure has as many significant digits as written.
    number=$(echo "$written" | sed 's/·10^/e/')
    if ! python3 - "$number" "$printed" <<'PY'; then
import sys
from decimal import Decimal
written, printed = sys.argv[1], float(sys.argv[2])
mantissa = written.split("e")[0].lstrip("0.").replace(".", "")
digits = len(mantissa.lstrip("0")) or 1
sys.exit(0 if float(f"{printed:.{digits - 1}e}") == float(Decimal(written)) else 1)
PY
      echo "$nodes N = $degree, column $column: README says $written, the sampler prints $printed" >&2
      failed=1
    fi
    column=$((column + 1))
  done
done <<<"$rows"
exit "$failed"
