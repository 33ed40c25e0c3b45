#!/usr/bin/env bash
# Each manual page formats without a single warning.
#   check_man_pages.sh GROFF PAGE...
set -u
groff=$1
shift
status=0
for page in "$@"; do
  warnings=$("$groff" -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page:"
    echo "$warnings"
    status=1
  fi
  # A page names its program in NAME and shows how to call it.
  for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS'; do
    grep -q "^\.SH \"\?$section\"\?$" "$page" || { echo "FAIL: $page has no $section"; status=1; }
  done
done
exit $status
