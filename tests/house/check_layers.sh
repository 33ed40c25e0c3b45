#!/usr/bin/env bash
# Fails when a product folder uses a folder it may not: by an include in one of its files, or by
# naming another folder's library (lab::folder, lab_folder) in its CMake files. The layers run one
# way:
#
#   rtl    nothing of ours        chart  nothing of ours
#   core   rtl                    ui     chart, core, rtl
#   tools  core, rtl              python tools, core, rtl
#
# Every file of a folder is read (a .cpp, a .h, or anything else a source includes, such as the
# icon's .xpm), and every form of include in it: <...> and "...", #include_next and #import, with
# or without blanks around the '#', continued over lines; and the headers a Qt Designer form
# (.ui) makes its generated code include. Each spelling is resolved the way the compiler looks
# for it, first against the including file's folder, then against the root of the repository
# (the one include folder of our own), "." and ".." and absolute paths included; the folder it
# lands in must be one the including folder may use. A spelling found in neither place but
# naming a file of another folder (`#include "Main.h"` in core/, with ui/Main.h in the tree)
# counts as a use of that folder: it compiles only once someone points the include path there.
# A system header (<vector>, <QWidget>, <flint/arb.h>) lands in no folder of ours and passes.
# An include by macro cannot be resolved here and fails, so that nothing passes unread.
#
#   check_layers.sh [SOURCE_ROOT]      (default: the repository this script lies in)
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"
root_abs=$(pwd -P)
root_logical=$(pwd)

declare -A allowed=(
  [rtl]=""
  [core]="rtl"
  [chart]=""
  [ui]="chart core rtl"
  [tools]="core rtl"
  [python]="tools core rtl"
)
folders="rtl core chart ui tools python"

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

# normalize PATH: PATH (relative to the root, or absolute) with its "." and ".." resolved, into
# $norm, relative to the root; false when it lies outside the repository.
normalize() {
  local path=$1 part
  if [ "${path:0:1}" = / ]; then
    case "$path/" in
      "$root_abs"/*) path=${path#"$root_abs"} ;;
      "$root_logical"/*) path=${path#"$root_logical"} ;;
      *) return 1 ;;
    esac
  fi
  local -a parts out=()
  IFS=/ read -ra parts <<<"$path"
  for part in "${parts[@]}"; do
    case "$part" in
      '' | .) ;;
      ..) [ ${#out[@]} -gt 0 ] || return 1
          unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  local IFS=/
  norm="${out[*]}"
}
folder_of() {  # PATH relative to the root -> the folder of ours it lies in, into $used
  local first=${1%%/*} other
  used=
  [ "$first" != "$1" ] || return 1
  for other in $folders; do [ "$first" = "$other" ] && { used=$other; return 0; }; done
  return 1
}

# Each file of the folders under the tails of its path (ui/Main.h under "ui/Main.h" and
# "Main.h"), for the spellings found nowhere else.
declare -A by_tail=()
while IFS= read -r -d '' file; do
  tail=$file
  while :; do
    by_tail[$tail]+="$file "
    [ "${tail#*/}" != "$tail" ] || break
    tail=${tail#*/}
  done
done < <(find $folders -type f -print0 2>/dev/null)

check_use() {  # including file, spelling, landing path, note
  local used
  folder_of "$3" || return 0
  local from=${1%%/*}
  may_use "$from" "$used" || fail "$1 includes $used/: $2${4:+ ($4)}"
}
check_include() {  # including file, form (angle|quote|computed), spelling
  local file=$1 form=$2 spelling=${3//\\//}
  local shown
  case "$form" in angle) shown="<$3>" ;; quote) shown="\"$3\"" ;; *) shown=$3 ;; esac
  if [ "$form" = computed ]; then
    fail "$file has an include the check cannot resolve: #include $shown"
    return
  fi
  local -a candidates=()
  if [ "${spelling:0:1}" = / ]; then
    candidates=("$spelling")
  else
    candidates=("${file%/*}/$spelling" "$spelling")
  fi
  local candidate
  local -a inside=()
  for candidate in "${candidates[@]}"; do
    normalize "$candidate" || continue
    if [ -f "$norm" ]; then
      if [ "$norm" = "$spelling" ]; then check_use "$file" "$shown" "$norm"
      else check_use "$file" "$shown" "$norm" "$norm"; fi
      return
    fi
    inside+=("$norm")
  done
  # Found nowhere: judged by every place it could mean, and by the files that bear its name.
  for candidate in "${inside[@]}"; do check_use "$file" "$shown" "$candidate" "no such file"; done
  normalize "$spelling" && [ -n "$norm" ] || return 0
  for candidate in ${by_tail[$norm]:-}; do
    check_use "$file" "$shown" "$candidate" "not found beside it nor at the root; $candidate has that name"
  done
}

# The includes of the given files, one a line: FILE <tab> angle|quote|computed <tab> SPELLING.
includes_of() {
  awk '
    FNR == 1 { pending = "" }
    {
      line = pending $0
      if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1); next }
      pending = ""
      if (FILENAME ~ /\.ui$/) {
        while (match(line, /<(header|include)[^>]*>[^<]*<\/(header|include)>/)) {
          spelling = substr(line, RSTART, RLENGTH)
          line = substr(line, RSTART + RLENGTH)
          sub(/^<[^>]*>[ \t]*/, "", spelling)
          sub(/[ \t]*<[^<]*$/, "", spelling)
          print FILENAME "\tquote\t" spelling
        }
        next
      }
      if (line !~ /^[ \t]*#[ \t]*(include|include_next|import)([^A-Za-z0-9_]|$)/) next
      sub(/^[ \t]*#[ \t]*(include_next|include|import)[ \t]*/, "", line)
      if (match(line, /^<[^>]*>/)) print FILENAME "\tangle\t" substr(line, 2, RLENGTH - 2)
      else if (match(line, /^"[^"]*"/)) print FILENAME "\tquote\t" substr(line, 2, RLENGTH - 2)
      else print FILENAME "\tcomputed\t" line
    }' "$@"
}

checked=0
for folder in $folders; do
  [ -d "$folder" ] || { fail "no folder $folder/ under $(pwd)"; continue; }
  sources=()
  while IFS= read -r -d '' file; do sources+=("$file"); done < <(
    find "$folder" -type f ! -name 'CMakeLists.txt' ! -name '*.cmake' -print0 | sort -z)
  checked=$((checked + ${#sources[@]}))
  if [ ${#sources[@]} -gt 0 ]; then
    while IFS=$'\t' read -r file form spelling; do
      check_include "$file" "$form" "$spelling"
    done < <(includes_of "${sources[@]}")
  fi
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
