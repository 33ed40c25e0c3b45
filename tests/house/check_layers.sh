#!/usr/bin/env bash
# Fails when a product folder uses a folder it may not: by an `#include "folder/..."` in one of
# its sources, or by naming another folder's library (lab::folder, lab_folder) in its CMake files.
# The layers run one way:
#
#   rtl    nothing of ours        chart  nothing of ours
#   core   rtl                    ui     chart, core, rtl
#   tools  core, rtl
#
#   check_layers.sh [SOURCE_ROOT]      (default: the repository this script lies in)
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

declare -A allowed=(
  [rtl]=""
  [core]="rtl"
  [chart]=""
  [ui]="chart core rtl"
  [tools]="core rtl"
)
folders="rtl core chart ui tools"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
may_use() {  # folder used
  [ "$1" = "$2" ] && return 0
  for a in ${allowed[$1]}; do [ "$a" = "$2" ] && return 0; done
  return 1
}

checked=0
for folder in $folders; do
  [ -d "$folder" ] || { fail "no folder $folder/ under $(pwd)"; continue; }
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    while IFS= read -r line; do
      used=${line#*#include \"}
      used=${used%%/*}
      case "$used" in *\"*) continue ;; esac  # no folder: a file of its own folder
      for other in $folders; do
        if [ "$used" = "$other" ] && ! may_use "$folder" "$other"; then
          fail "$file includes $other/: ${line#*#include }"
        fi
      done
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*/#include /')
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.ui' \) -print0)
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    # Comments aside, every lab::NAME or lab_NAME (with _soft for the software twin) of a folder.
    for used in $(sed 's/#.*//' "$file" | grep -oE '\blab(::|_)(rtl|core|chart|ui|tools)(_soft)?\b' |
                  sed -E 's/^lab(::|_)//; s/_soft$//' | sort -u); do
      may_use "$folder" "$used" || fail "$file links $used (lab::$used)"
    done
  done < <(find "$folder" -type f \( -name 'CMakeLists.txt' -o -name '*.cmake' \) -print0)
done

if [ "$checked" -eq 0 ]; then
  echo "FAIL: no sources found under $(pwd)" >&2
  exit 1
fi
if [ "$failures" -ne 0 ]; then
  echo "layers: $failures uses across the layers' rules" >&2
  exit 1
fi
echo "layers: $checked files keep to their layers"
