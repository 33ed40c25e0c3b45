#!/usr/bin/env bash
# Fails when two files' paths differ only in case: a clone on a case-insensitive file system
# would keep only one of them.
#
#   check_case.sh [ROOT]      (default: the repository this script lies in)
# Lists git's tracked files where ROOT is a git checkout, else every file outside hidden folders.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

if command -v git >/dev/null && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  list() { git ls-files; }
else
  list() { find . -path './.*' -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||'; }
fi
files=$(list | sort -u)  # a merge in progress lists a file once per stage
[ -n "$files" ] || { echo "FAIL: no files found under $(pwd)" >&2; exit 1; }
clashes=$(printf '%s\n' "$files" | sort -f | uniq -Di)
if [ -n "$clashes" ]; then
  echo "FAIL: paths that differ only in case:" >&2
  printf '  %s\n' $clashes >&2
  exit 1
fi
echo "case: $(printf '%s\n' "$files" | wc -l) paths, none differ only in case"
