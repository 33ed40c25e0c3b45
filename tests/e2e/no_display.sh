#!/bin/bash
# lagrange-lab without a display it can open: one line on stderr, nothing on stdout, status 1,
# and no abort (which would give status 134 and a core dump).
set -u
program=$1
fail=0
check() {
  local expected=$1
  shift
  local out err status
  out=$(mktemp) err=$(mktemp)
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" >"$out" 2>"$err"
  status=$?
  if [[ $status -ne 1 || -s $out || $(cat "$err") != "$expected" ]]; then
    echo "FAIL: $* -> status $status, stdout '$(cat "$out")', stderr '$(cat "$err")'"
    fail=1
  else
    echo "ok: $* -> $expected"
  fi
  rm -f "$out" "$err"
}
check 'lagrange-lab: cannot open a display: DISPLAY is not set' -u DISPLAY
check 'lagrange-lab: cannot open display ":97"' DISPLAY=:97
exit $fail
