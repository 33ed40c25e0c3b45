#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, installs it with apt, checks that
# the installed programs work (lagrange-sample on a small case, lagrange-lab opening its window
# under Xvfb) and removes the package again, however the checks end.
#
#   scripts/check-package.sh [BUILD_FOLDER]      (default: build)
#
# It refuses to run where lagrange-lab is installed already, as a package or as files in /usr/bin,
# since removing the package at the end would take that installation away too.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# The window's title is Cyrillic: xdotool matches it only under a UTF-8 locale, which a fresh
# system may not have set.
export LC_ALL=C.UTF-8

state=$(dpkg-query -W -f='${db:Status-Status}' lagrange-lab 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ] && [ "$state" != config-files ]; then
  version=$(dpkg-query -W -f='${Version}' lagrange-lab 2>/dev/null || true)
  note=''
  [ "$state" = installed ] || note=" (dpkg state: $state)"
  echo "check-package.sh: the package lagrange-lab ${version:+$version }is installed$note." >&2
  echo "This check installs the package it builds and removes it at the end, which would remove" >&2
  echo "yours as well. Remove it first (sudo apt remove lagrange-lab) or run the check on a" >&2
  echo "machine without it." >&2
  exit 1
fi
for file in /usr/bin/lagrange-lab /usr/bin/lagrange-sample; do
  if [ -e "$file" ]; then
    echo "check-package.sh: $file exists, though no lagrange-lab package is installed." >&2
    echo "Installing the package would overwrite it and removing the package would delete it:" >&2
    echo "remove it first, or run the check on a machine without it." >&2
    exit 1
  fi
done

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

rm -f "$build"/lagrange-lab_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/lagrange-lab_*.deb)
echo "package: $deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for needed in libc6 libqt6widgets6 libqt6gui6 libqcustomplot qt6-translations-l10n; do
  if [[ $depends != *"$needed"* ]]; then
    echo "FAIL: the package does not depend on $needed" >&2
    exit 1
  fi
done
# A CMake list given where one string was meant would start description lines with ";".
if dpkg-deb -f "$deb" Description | grep -E '^[[:space:]]*;' >&2; then
  echo "FAIL: lines of the package's description begin with ';'" >&2
  exit 1
fi

work=''
xvfb_pid=''
app_pid=''
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq lagrange-lab >/dev/null
  if [ -e /usr/bin/lagrange-lab ] || [ -e /usr/bin/lagrange-sample ]; then
    echo "FAIL: removing the package left its programs behind" >&2
    exit 1
  fi
  echo "package removed"
}
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
trap cleanup EXIT

for file in /usr/bin/lagrange-lab /usr/bin/lagrange-sample \
    /usr/share/applications/lagrange-lab.desktop \
    /usr/share/metainfo/io.github.lagrangelab.LagrangeLab.metainfo.xml \
    /usr/share/icons/hicolor/32x32/apps/lagrange-lab.png \
    /usr/share/icons/hicolor/scalable/apps/lagrange-lab.svg \
    /usr/share/man/man1/lagrange-lab.1.gz /usr/share/man/man1/lagrange-sample.1.gz; do
  [ -e "$file" ] || { echo "FAIL: $file is not installed" >&2; exit 1; }
done

# Degree 2 with 3 points per interval: 7 samples of 3 curves, after the header.
lines=$(/usr/bin/lagrange-sample 2 3 | wc -l)
if [ "$lines" -ne 22 ]; then
  echo "FAIL: the installed lagrange-sample printed $lines lines, not 22" >&2
  exit 1
fi
echo "installed lagrange-sample: ok"

# Xvfb picks a free display number itself and writes it once it accepts connections, so that
# the program cannot end up on a display someone else runs.
work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-package.XXXXXX")
display_file=$work/display
: >"$display_file"
exec {display_fd}>"$display_file"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
for _ in $(seq 200); do
  grep -q '^[0-9][0-9]*$' "$display_file" && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^[0-9][0-9]*$' "$display_file"; then
  echo "FAIL: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
display=:$(<"$display_file")
if ! DISPLAY=$display timeout 20 xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "FAIL: the display $display of Xvfb does not answer" >&2
  exit 1
fi
echo "display: $display"
# On the X display alone, even when started from a Wayland session.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
DISPLAY=$display /usr/bin/lagrange-lab &
app_pid=$!
if ! DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name \
    '^Лабораторная работа №1$' >/dev/null; then
  echo "FAIL: the installed lagrange-lab showed no window; the windows on $display are named:" >&2
  for window in $(DISPLAY=$display xdotool search --name '' 2>/dev/null); do
    printf '  %s\n' "$(DISPLAY=$display xdotool getwindowname "$window" 2>/dev/null)" >&2
  done
  kill -0 "$app_pid" 2>/dev/null || echo "  (lagrange-lab is no longer running)" >&2
  exit 1
fi
echo "installed lagrange-lab: window shown"
