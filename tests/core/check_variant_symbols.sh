#!/usr/bin/env bash
# The two variants of the libraries cannot be mixed: every symbol the software variant defines in
# rtl or core lies in their inline namespace soft, and the hardware variant defines none there.
# A source file that forgets LAB_VARIANT_BEGIN (rtl/Variant.h) shows up here.
#
#   check_variant_symbols.sh NM SOFT_LIBRARY... -- HARDWARE_LIBRARY...
set -u -o pipefail
nm=$1
shift
soft=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do soft+=("$1"); shift; done
[ $# -gt 0 ] && shift
hardware=("$@")
[ ${#soft[@]} -gt 0 ] && [ ${#hardware[@]} -gt 0 ] || {
  echo "usage: $0 NM SOFT_LIBRARY... -- HARDWARE_LIBRARY..." >&2
  exit 2
}

# The demangled names of the symbols a library defines.
defined() { "$nm" -C --defined-only "$1" | sed -n 's/^[0-9a-fA-F]* [A-Za-z] //p'; }

failed=0
for library in "${soft[@]}"; do
  names=$(defined "$library") || { echo "cannot read $library" >&2; exit 2; }
  outside=$(grep -P '(^|[^A-Za-z0-9_:])(rtl|core)::(?!soft::)' <<<"$names")
  if [ -n "$outside" ]; then
    echo "$library defines outside the namespace soft:"
    head -20 <<<"$outside"
    failed=1
  fi
  if ! grep -qE '(rtl|core)::soft::' <<<"$names"; then
    echo "$library defines nothing in the namespace soft"
    failed=1
  fi
done
for library in "${hardware[@]}"; do
  names=$(defined "$library") || { echo "cannot read $library" >&2; exit 2; }
  inside=$(grep -E '(rtl|core)::soft::' <<<"$names")
  if [ -n "$inside" ]; then
    echo "$library defines in the namespace soft:"
    head -20 <<<"$inside"
    failed=1
  fi
done
exit $failed
