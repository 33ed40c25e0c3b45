#!/bin/bash
# lagrange-lab without a display it can open: one line on stderr, nothing on stdout, status 1,
# and no abort (which would give status 134 and a core dump).
set -u
program=$1
# A run that opened a window after all would wait for ever: it fails after this many seconds.
readonly run_seconds=20

# Whether anything answers for the local display :N. A client tries, in this order, the abstract
# socket @/tmp/.X11-unix/XN, the socket file /tmp/.X11-unix/XN and TCP port 6000 + N on the loop
# back; a server starting up holds the lock file /tmp/.XN-lock first.
display_in_use() {
  local n=$1 port
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && return 0
  if [ -r /proc/net/unix ] &&
      awk -v path="@/tmp/.X11-unix/X$n" '$8 == path { found = 1 } END { exit !found }' \
        /proc/net/unix; then
    return 0
  fi
  port=$(printf '%04X' $((6000 + n)))
  # Local address field 2 ends in ":PORT"; state 0A is LISTEN.
  for table in /proc/net/tcp /proc/net/tcp6; do
    [ -r "$table" ] || continue
    if awk -v port="$port" 'NR > 1 && $4 == "0A" && $2 ~ (":" port "$") { found = 1 }
                            END { exit !found }' "$table"; then
      return 0
    fi
  done
  return 1
}

# The first display number from 97 up that no server holds in any of those ways, reserved for
# this test by its lock file, made atomically, so that no server starting meanwhile (a test
# running beside this one) takes it. The file is in the X server's own format, the PID in ten
# columns and a newline: a server takes a lock of another length as bogus and removes it.
display=''
for ((n = 97; n < 1097; n++)); do
  if ! display_in_use "$n" && (set -C && printf '%10d\n' "$$" >"/tmp/.X$n-lock") 2>/dev/null; then
    display=$n
    trap 'rm -f "/tmp/.X$display-lock"' EXIT
    break
  fi
done
if [ -z "$display" ]; then
  echo "FAIL: displays :97 to :1096 are all in use"
  exit 1
fi

fail=0
check() {
  local expected=$1
  shift
  local out err status
  out=$(mktemp) err=$(mktemp)
  timeout -k 5 "$run_seconds" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" \
    >"$out" 2>"$err"
  status=$?
  if [[ $status -ne 1 || -s $out || $(cat "$err") != "$expected" ]]; then
    [ "$status" -eq 124 ] && echo "FAIL: $* -> still running after $run_seconds s, stopped"
    echo "FAIL: $* -> status $status, stdout '$(cat "$out")', stderr '$(cat "$err")'"
    fail=1
  else
    echo "ok: $* -> $expected"
  fi
  rm -f "$out" "$err"
}
check 'lagrange-lab: cannot open a display: DISPLAY is not set' -u DISPLAY
check "lagrange-lab: cannot open display \":$display\"" DISPLAY=:$display
exit $fail
