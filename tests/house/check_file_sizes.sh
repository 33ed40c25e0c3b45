#!/usr/bin/env bash
# Fails when a product source file (rtl core chart ui tools python) has more than 400 lines: a
# file that long does more than one job, and is split by job instead.
#
#   check_file_sizes.sh [SOURCE_ROOT]      (default: the repository this script lies in)
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"
limit=400

sources=()
for folder in rtl core chart ui tools; do
  [ -d "$folder" ] || { echo "FAIL: no folder $folder under $(pwd)" >&2; exit 1; }
done
for folder in rtl core chart ui tools python; do
  [ -d "$folder" ] || continue
  mapfile -t -O "${#sources[@]}" sources < <(
    find "$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.py' \) |
      sort)
done
[ ${#sources[@]} -gt 0 ] || { echo "FAIL: no sources found under $(pwd)" >&2; exit 1; }

failures=0
for source in "${sources[@]}"; do
  lines=$(wc -l <"$source")
  [ "$lines" -le "$limit" ] && continue
  echo "FAIL: $source has $lines lines, more than $limit; split it by job" >&2
  failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || exit 1
echo "file sizes: ${#sources[@]} product sources, none over $limit lines"
