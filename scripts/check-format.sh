#!/usr/bin/env bash
# Checks that every C++ source and header in the repository is formatted as .clang-format says;
# lists the files that are not and exits 1. Changes nothing: `clang-format -i FILE` formats one.
#
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null ||
  { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 2; }

# The tracked sources where this is a git checkout; otherwise (an unpacked archive, a machine
# without git) every source outside build folders and hidden ones.
files=()
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -path './.*' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "FAIL: no C++ sources found to check" >&2
  exit 1
fi
echo "+ clang-format --dry-run -Werror (${#files[@]} files, $(clang-format --version))"
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if [ ${#unformatted[@]} -ne 0 ]; then
  echo "FAIL: ${#unformatted[@]} files are not formatted:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  # The first differences, as clang-format reports them.
  clang-format --dry-run -Werror "${unformatted[@]}" 2>&1 | head -40 >&2 || true
  exit 1
fi
echo "format: all ${#files[@]} files formatted"
