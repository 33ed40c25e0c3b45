#!/usr/bin/env bash
# Fails when a text of the window's sources has no finished English in the catalogue, or the
# catalogue keeps a text the sources no longer have: lupdate brings a copy of the catalogue up to
# date with the sources, and the copy must come out with every message finished and none gone.
#   check_catalogue.sh <lupdate> <source root>
set -euo pipefail
export LC_ALL=C.UTF-8
lupdate=$1
root=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/ui_catalogue-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root/translations/lagrange-lab_en.ts" "$work/en.ts"
cd "$root"
# A Russian string literal outside QCoreApplication::translate and QT_TRANSLATE_NOOP would reach
# the window untranslated: on its line, or on the lines that continue it (a literal that a line
# of its own continues). Comments do not count. Byte-wise: Cyrillic letters start with D0 or D1.
# shellcheck disable=SC2016
if ! LC_ALL=C awk '
  FNR == 1 { previous = 0 }
  {
    line = $0
    sub(/^[ \t]*\/\/.*/, "", line)
    sub(/;[ \t]*\/\/.*$/, ";", line)
    continued = line ~ /^[ \t]*"/
    wrapped = line ~ /translate\(|QT_TRANSLATE_NOOP\(/ || (continued && previous)
    if (line ~ /"[^"]*[\320\321][^"]*"/ && !wrapped) { print FILENAME ":" FNR ": " $0; found = 1 }
    previous = wrapped
  }
  END { exit found }' ui/*.cpp ui/*.h chart/*.cpp chart/*.h >"$work/literals"; then
  echo "Russian texts that do not go through the translations:" >&2
  cat "$work/literals" >&2
  exit 1
fi
if ! "$lupdate" -silent -locations none -source-language ru -target-language en \
  ui chart translations/ExperimentNames.cpp -ts "$work/en.ts" 2>"$work/lupdate.log"; then
  cat "$work/lupdate.log" >&2
  exit 1
fi
messages=$(grep -c '<message' "$work/en.ts" || true)
if [[ $messages -lt 50 ]]; then
  echo "lupdate found only $messages texts in $root: not the program's sources?" >&2
  exit 1
fi
# A message lupdate marks, with the text before it: the source it names.
bad=$(grep -B1 -E '<translation type="(unfinished|vanished|obsolete)"' "$work/en.ts" |
  grep -o '<source>.*' || true)
if [[ -n $bad ]]; then
  echo "translations/lagrange-lab_en.ts is not up to date with the sources" \
    "(run translations/update.sh and fill in the English):" >&2
  grep -B2 -E '<translation type="(unfinished|vanished|obsolete)"' "$work/en.ts" >&2
  exit 1
fi
echo "$messages texts, each with its English"
