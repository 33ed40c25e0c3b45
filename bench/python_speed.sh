#!/usr/bin/env bash
# Times lagrange_lab.sample(N, m) in a fresh Python against lagrange-sample N m > /dev/null, one
# run each, side by side on this machine, and reports the ratio (the goal: at most 1), and the
# peak memory of both (the largest resident set, /usr/bin/time's %M): the module's should be
# the arrays' size above the sampler's and the interpreter's with NumPy.
#
# usage: bench/python_speed.sh [BUILD_DIR] [N m]
#   BUILD_DIR  the CMake build directory (default: build in the project directory)
#   N m        the case (default: 1000 10)
set -euo pipefail

usage() {
  echo "usage: $0 [BUILD_DIR] [N m]" >&2
  exit 2
}

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$project_dir/build"
if (( $# % 2 == 1 )); then
  build_dir=$1
  shift
fi
(( $# == 0 || $# == 2 )) || usage
for arg in "$@"; do
  [[ $arg =~ ^[0-9]+$ ]] || usage
done
n=${1:-1000} m=${2:-10}

sampler="$build_dir/tools/lagrange-sample"
module_dir="$build_dir/python"
python=/usr/bin/python3
[[ -x $python ]] || python=python3
if [[ ! -x $sampler ]] || ! compgen -G "$module_dir/lagrange_lab*.so" >/dev/null; then
  echo "$0: $sampler or the module in $module_dir not found; build the project first" >&2
  exit 1
fi
[[ -x /usr/bin/time ]] || { echo "$0: /usr/bin/time (Debian: time) is needed" >&2; exit 1; }

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/python_speed.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT

# measure NAME COMMAND...: runs the command, its stdout to /dev/null, and leaves its wall time in
# seconds and its peak resident set in kilobytes in $work_dir/NAME.
measure() {
  local name=$1
  shift
  if ! /usr/bin/time -f '%e %M' -o "$work_dir/$name" "$@" >/dev/null 2>"$work_dir/err"; then
    echo "$0: '$*' failed:" >&2
    cat "$work_dir/err" >&2
    exit 1
  fi
}

# The call alone, timed inside the interpreter, and the arrays' bytes, printed by the script.
cat >"$work_dir/call.py" <<PY
import sys, time
import lagrange_lab
start = time.perf_counter()
result = lagrange_lab.sample($n, $m)
elapsed = time.perf_counter() - start
arrays = sum(a.nbytes for a in (result.k, result.x, result.F, result.L1, result.L2))
print(f"{elapsed:.6f} {arrays}", file=sys.stderr)
PY
# The interpreter with the module and NumPy, and nothing computed.
cat >"$work_dir/idle.py" <<PY
import lagrange_lab
PY

echo "cores (nproc): $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg); one run each"
measure sampler "$sampler" "$n" "$m"
PYTHONPATH=$module_dir measure idle "$python" "$work_dir/idle.py"
PYTHONPATH=$module_dir measure module "$python" "$work_dir/call.py"
read -r call_s array_bytes <"$work_dir/err"
read -r sampler_s sampler_kb <"$work_dir/sampler"
read -r module_s module_kb <"$work_dir/module"
read -r _ idle_kb <"$work_dir/idle"

printf '%-44s %10s\n' case seconds
printf '%-44s %10.3f\n' "lagrange-sample $n $m > /dev/null" "$sampler_s"
printf '%-44s %10.3f\n' "sample($n, $m), the call" "$call_s"
printf '%-44s %10.3f\n' "python3 -c 'sample($n, $m)', the process" "$module_s"
awk -v a="$call_s" -v b="$sampler_s" 'BEGIN { printf "ratio call / sampler: %.2f\n", a / b }'
echo
printf '%-44s %10s\n' "peak memory" kB
printf '%-44s %10d\n' "lagrange-sample $n $m" "$sampler_kb"
printf '%-44s %10d\n' "python3 + NumPy + the module, idle" "$idle_kb"
printf '%-44s %10d\n' "python3 with sample($n, $m)" "$module_kb"
printf '%-44s %10d\n' "  of which the arrays" "$((array_bytes / 1024))"
awk -v m="$module_kb" -v i="$idle_kb" -v s="$sampler_kb" -v a="$array_bytes" 'BEGIN {
  printf "the call adds %d kB to the idle interpreter (arrays %d kB; the sampler peaks at %d kB)\n",
         m - i, a / 1024, s }'
