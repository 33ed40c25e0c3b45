#!/usr/bin/env bash
# Makes the pictures of docs/ anew from the built program: starts Xvfb and openbox on a free
# display, drives the window with xdotool as a person would (N, m, the settings' shortcuts,
# «Построить графики», F2, the sweep tab's «Построить») and saves a screenshot of each window,
# frame included, as docs/NAME.png. The two sweeps over 1000 degrees take some minutes each.
#
#   scripts/pictures.sh [BUILD_FOLDER [OUTPUT_FOLDER]]      (defaults: build, docs)
#   scripts/pictures.sh BUILD_FOLDER OUTPUT_FOLDER NAME...  only the pictures named
#
# Needs Xvfb, openbox, xdotool and ImageMagick's import and convert. Not run by CI.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs}
shift $(($# < 2 ? $# : 2))
only=("$@")
program=$build/ui/lagrange-lab
[ -x "$program" ] || { echo "pictures.sh: no $program; build it first" >&2; exit 1; }
for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "pictures.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$out"
# The window titles are Cyrillic: xdotool matches them only under a UTF-8 locale.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-pictures.XXXXXX")
xvfb_pid=''
openbox_pid=''
app_pid=''
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

wait_until() {  # SECONDS COMMAND...: runs the command every 0.2 s until it succeeds or time is up
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# Xvfb picks a free display number itself and writes it once it accepts connections.
: >"$work/display"
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_until 20 grep -q '^[0-9][0-9]*$' "$work/display" ||
  { echo "pictures.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(<"$work/display")
openbox --sm-disable --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
openbox_pid=$!
wait_until 20 test -e "$work/openbox-ready" || { echo "pictures.sh: openbox did not start" >&2; exit 1; }

# The program's settings (the folder of the last save) go to a home of its own.
mkdir -p "$work/home"
main_title='^Лабораторная работа №1$'
errors_title='^Погрешности'
main_window=''
errors_window=''

find_window() {  # VARIABLE TITLE
  local id
  id=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$2" 2>/dev/null | head -n 1)
  [ -n "$id" ] && printf -v "$1" '%s' "$id"
}

visible_windows_are() {  # COUNT
  [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -eq "$1" ]
}

start_program() {
  HOME=$work/home XDG_CONFIG_HOME=$work/home/.config QT_QPA_PLATFORM=xcb "$program" \
    >"$work/program.log" 2>&1 &
  app_pid=$!
  wait_until 30 find_window main_window "$main_title" ||
    { echo "pictures.sh: the window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }
  sleep 1  # the program places its window once more when the frame is known
  xdotool windowactivate --sync "$main_window" >/dev/null 2>&1 || true
}

stop_program() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=''
}

# A window's picture is final once two captures a second apart are the same, with the pointer
# parked in the screen's corner so that no readout shows.
capture() { import -window "$1" "$2" 2>/dev/null; }
wait_still() {  # WINDOW
  xdotool mousemove 1279 1023
  local before after="$work/still-a.png"
  capture "$1" "$after"
  for _ in $(seq 600); do
    sleep 1
    before=$after
    after=$work/still-$((RANDOM)).png
    capture "$1" "$after"
    if cmp -s <(convert "$before" rgb:-) <(convert "$after" rgb:-); then return 0; fi
  done
  echo "pictures.sh: the window never came to rest" >&2
  exit 1
}

# Builds N m with the settings' shortcuts KEYS... (ctrl+1 Chebyshev nodes, ctrl+2 the next
# arithmetic, ctrl+3 the barycentric form; the keys of $runge choose Runge's function), from a
# fresh start: the cursor is in m, Shift+Tab goes to N, and Tab twice from N reaches «Построить
# графики» (from the function's field, Tab twice reaches b, where Return builds too).
build_experiment() {  # N M KEYS...
  local n=$1 m=$2
  shift 2
  start_program
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$m"
  xdotool key --clearmodifiers shift+Tab ctrl+a
  xdotool type --delay 30 "$n"
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.3  # a list that opens takes its time
  done
  xdotool key --clearmodifiers Tab Tab Return
  sleep 1
  # A long build shows a progress window of its own until it ends.
  wait_until 1800 visible_windows_are 1
  wait_still "$main_window"
}

open_errors() {
  xdotool windowactivate --sync "$main_window" >/dev/null 2>&1 || true
  xdotool key F2
  wait_until 30 find_window errors_window "$errors_title" ||
    { echo "pictures.sh: the errors window did not appear" >&2; exit 1; }
  sleep 1
  wait_still "$errors_window"
}

# The sweep tab's «Построить» starts the sweep and «Отмена» beside it is enabled while it runs:
# the sweep has ended when that button looks as it did before the start.
cancel_button() { import -window "$errors_window" -crop 78x22+110+556 +repage "$1" 2>/dev/null; }
sweep_ended() {
  cancel_button "$work/cancel-now.png"
  cmp -s <(convert "$work/cancel-idle.png" rgb:-) <(convert "$work/cancel-now.png" rgb:-)
}
run_sweep() {
  xdotool mousemove --sync --window "$errors_window" 154 24 click 1  # the tab «По степеням»
  sleep 1
  cancel_button "$work/cancel-idle.png"
  xdotool mousemove --sync --window "$errors_window" 62 566 click 1  # «Построить»
  sleep 2
  wait_until 3600 sweep_ended || { echo "pictures.sh: the sweep did not end" >&2; exit 1; }
  wait_still "$errors_window"
}

save() {  # WINDOW NAME: the window with openbox's frame
  xdotool mousemove 1279 1023
  sleep 0.5
  import -frame -window "$1" "$out/$2.png"
  echo "$out/$2.png"
}

wanted() {
  [ ${#only[@]} -eq 0 ] && return 0
  local name
  for name in "${only[@]}"; do [ "$name" = "$1" ] && return 0; done
  return 1
}

# From N, Shift+Tab thrice reaches the function's list; its second entry is Runge's function.
runge=(shift+Tab shift+Tab shift+Tab alt+Down Down Return)
if wanted runge-20; then
  build_experiment 20 10 "${runge[@]}" && save "$main_window" runge-20 && stop_program
fi
if wanted runge-20-chebyshev; then
  build_experiment 20 10 ctrl+1 "${runge[@]}" && save "$main_window" runge-20-chebyshev
  stop_program
fi
if wanted screenshot; then
  build_experiment 70 10 && save "$main_window" screenshot && stop_program
fi
if wanted screenshot-1000; then
  build_experiment 1000 10 && save "$main_window" screenshot-1000 && stop_program
fi
for n in 40 100; do
  if wanted "errors-$n"; then
    build_experiment "$n" 10 && open_errors && save "$errors_window" "errors-$n" && stop_program
  fi
done
if wanted errors-1000-equidistant; then
  build_experiment 1000 10 && open_errors && save "$errors_window" errors-1000-equidistant
  stop_program
fi
if wanted errors-1000-chebyshev; then
  build_experiment 1000 10 ctrl+1 ctrl+3 && open_errors
  save "$errors_window" errors-1000-chebyshev && stop_program
fi
if wanted errors-sweep-80; then
  build_experiment 80 10 && open_errors && run_sweep && save "$errors_window" errors-sweep-80
  stop_program
fi
if wanted errors-sweep-1000-equidistant; then
  build_experiment 1000 2 && open_errors && run_sweep
  save "$errors_window" errors-sweep-1000-equidistant && stop_program
fi
if wanted errors-sweep-1000-chebyshev; then
  build_experiment 1000 2 ctrl+1 && open_errors && run_sweep
  save "$errors_window" errors-sweep-1000-chebyshev && stop_program
fi
