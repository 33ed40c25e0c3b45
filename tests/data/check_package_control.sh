#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes has a well-formed control file: its name, its
# dependency on Qt's translations, and a description of a summary line and indented lines of
# text, none of which begins with ";" (the mark of a CMake list where one string was meant).
#   check_package_control.sh CPACK CPACK_CONFIG
set -u
cpack=$1
config=$2
out=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-package.XXXXXX")
trap 'rm -rf "$out"' EXIT
if ! "$cpack" -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1; then
  echo "FAIL: cpack failed:"
  cat "$out/cpack.log"
  exit 1
fi
debs=("$out"/lagrange-lab_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack made no lagrange-lab_*.deb"
  exit 1
fi
deb=${debs[0]}
status=0
package=$(dpkg-deb -f "$deb" Package)
[ "$package" = lagrange-lab ] || { echo "FAIL: Package is '$package'"; status=1; }
# Qt's Russian translations, which no library links, are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *qt6-translations-l10n* ]] || { echo "FAIL: Depends lacks qt6-translations-l10n: $depends"; status=1; }
description=$(dpkg-deb -f "$deb" Description)
echo "$description"
summary=$(head -n 1 <<<"$description")
[ -n "$summary" ] || { echo "FAIL: the description has no summary line"; status=1; }
body=$(tail -n +2 <<<"$description")
[ -n "$body" ] || { echo "FAIL: the description has no text under its summary"; status=1; }
if grep -n -E '^[[:space:]]*;' <<<"$description"; then
  echo "FAIL: description lines begin with ';'"
  status=1
fi
exit $status
