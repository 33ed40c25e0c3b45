#!/usr/bin/env bash
# End-to-end test of lagrange-lab: starts the real program in a real X window (Xvfb with openbox),
# drives it with xdotool as a person would, with the keyboard and the mouse, and reads the colours
# on the screen with screen-probe.
#
#   run_e2e.sh PATH_TO_lagrange-lab PATH_TO_screen-probe
#
# Prints one line per check and, last, "N passed, M failed"; exits 1 when a check failed and 2 when
# the display could not be set up. Set E2E_SCREENSHOTS to a folder to keep the screenshots taken.
# Xvfb, openbox and the program are ended when the script ends, however it ends.
set -u -o pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PATH_TO_lagrange-lab PATH_TO_screen-probe" >&2
  exit 2
fi
program=$1
probe=$2
for tool in Xvfb openbox xdotool setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/setup.sh" >&2
    exit 2
  fi
done

main_title='^Лабораторная работа №1$'  # the English run has its own
readonly box_title='^lagrange-lab$'
# The longest wait for what the program should show: a build at N = 1000 on two busy cores, with
# the other tests running beside this one, takes well over 20 s. A check that passes waits no
# longer than it needs.
readonly wait_seconds=90

# Client-area coordinates of the window's controls (x y, the middle of each one).
readonly n_field=(744 162)
readonly build_button=(776 256)
readonly exit_button=(776 324)
# The chart (x y w h): the plot, left of the legend, and the legend region on its right.
readonly plot_rect=(16 40 434 521)
readonly legend_rect=(450 40 247 521)
# Where sin(pi*x) on [0, 2] at N = 5 has its trough, near x = 1.5 and y = -1; F never comes there.
readonly sine_trough_rect=(363 470 80 45)
readonly violet=(128 0 255)
readonly navy=(0 0 160)  # the method error in the errors window
readonly rose=(255 0 128)
readonly yellow=(255 255 0)

work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-e2e.XXXXXX")
xvfb_pid=''
openbox_pid=''
app_pid=''

stop_process() {  # PID: ends a process started here, asking first, then forcing
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

cleanup() {
  stop_process "$app_pid"
  stop_process "$openbox_pid"
  stop_process "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Put before a command started here, so that it gets SIGKILL should this script die without
# running its trap.
readonly guarded=(setpriv --pdeathsig KILL)

passed=0
failed=0
scenario_failed=0

pass() {
  echo "ok - $1"
  passed=$((passed + 1))
}

fail() {
  echo "FAILED - $1"
  failed=$((failed + 1))
  scenario_failed=1
}

check() {  # DESCRIPTION COMMAND...: passes when the command succeeds
  local description=$1
  shift
  if "$@"; then
    pass "$description"
  else
    fail "$description"
    return 1
  fi
}

wait_until() {  # SECONDS COMMAND...: runs the command every 0.1 s until it succeeds or time is up
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# --- The display ------------------------------------------------------------------------------

start_display() {
  local display_file=$work/display i
  : >"$display_file"
  # Xvfb picks a free display number itself and writes it once it accepts connections.
  exec {display_fd}>"$display_file"
  "${guarded[@]}" Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp -noreset \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {display_fd}>&-
  for ((i = 0; i < wait_seconds * 10; i++)); do
    grep -q '^[0-9][0-9]*$' "$display_file" && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q '^[0-9][0-9]*$' "$display_file"; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=:$(<"$display_file")
  export DISPLAY
  if ! wait_until "$wait_seconds" xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "display $DISPLAY does not answer" >&2
    return 1
  fi

  "${guarded[@]}" openbox --sm-disable --startup "touch $work/openbox-ready" \
    >"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  if ! wait_until "$wait_seconds" test -e "$work/openbox-ready"; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    return 1
  fi
  echo "#   display $DISPLAY"
}

# --- The program ------------------------------------------------------------------------------

main_window=''
origin_x=0
origin_y=0

find_main_window() {
  main_window=$(xdotool search --onlyvisible --name "$main_title" 2>/dev/null | head -n 1)
  [ -n "$main_window" ]
}

memory_cap_kb=''  # when set, start_program caps the program's address space (ulimit -v) at this

start_program() {  # starts the program fresh and waits for its window
  app_log=$work/program-$((passed + failed)).log
  if [ -n "$memory_cap_kb" ]; then
    bash -c 'ulimit -v "$1" && shift && exec "$@"' _ "$memory_cap_kb" "${guarded[@]}" "$program" \
      >"$app_log" 2>&1 &
  else
    "${guarded[@]}" "$program" >"$app_log" 2>&1 &
  fi
  app_pid=$!
  check "the window \"${main_title//[\^\$]/}\" appears" \
    wait_until "$wait_seconds" find_main_window || return 1
  check "the window's client area is on the screen and stays in place" \
    wait_until "$wait_seconds" client_origin_settles || return 1
  echo "#   client area at $origin_x,$origin_y"
  check "the window has the keyboard focus" wait_until "$wait_seconds" main_window_is_active
}

# The position xdotool reports for a window counts openbox's frame twice: find where the client
# area starts on the screen by putting the pointer on its corner instead.
find_client_origin() {
  local X='' Y=''
  # Without --sync: a move that the window's own move overtakes would wait for ever.
  xdotool mousemove --window "$main_window" 0 0 || return 1
  sleep 0.1
  eval "$(xdotool getmouselocation --shell | grep -E '^[XY]=[0-9]+$')"
  [ -n "$X" ] && [ -n "$Y" ] || return 1
  origin_x=$X
  origin_y=$Y
  echo "#   client area at $origin_x,$origin_y"
}

# The program places its window once more a moment after it appears, when the window manager's
# frame is known: a click sent while the window moves could land beside its target. Passes when
# the client area has stayed where it is for half a second.
client_origin_settles() {
  find_client_origin >/dev/null || return 1
  local x=$origin_x y=$origin_y
  sleep 0.5
  find_client_origin >/dev/null || return 1
  [ "$x" = "$origin_x" ] && [ "$y" = "$origin_y" ]
}

main_window_gone() {
  ! xdotool search --onlyvisible --name "$main_title" >/dev/null 2>&1
}

main_window_is_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$main_window" ]
}

focus_main_window() {
  main_window_is_active || xdotool windowactivate --sync "$main_window" >/dev/null 2>&1
  wait_until "$wait_seconds" main_window_is_active
}

click() {  # X Y in the client area
  xdotool mousemove --sync --window "$main_window" "$1" "$2" click 1
}

type_into_n() {  # TEXT: clicks into the N field, selects what it holds and types TEXT over it
  click "${n_field[@]}"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 50 "$1"
}

program_runs() {
  kill -0 "$app_pid" 2>/dev/null
}

program_ended() {
  ! program_runs
}

exit_status=''
exits_with() {  # STATUS: waits for the program to end; passes when its exit status is STATUS
  wait_until "$wait_seconds" program_ended || return 1
  wait "$app_pid"
  exit_status=$?
  app_pid=''
  [ "$exit_status" -eq "$1" ]
}

exits_with_0() {
  exits_with 0
}

end_scenario() {  # stops the program if it still runs; shows its output when a check failed
  stop_process "$app_pid"
  app_pid=''
  if ((scenario_failed)) && [ -s "$app_log" ]; then
    echo "# the program wrote:"
    sed 's/^/#   /' "$app_log" | tail -n 20
  fi
  scenario_failed=0
}

# --- Message boxes ----------------------------------------------------------------------------

error_box=''

find_error_box() {
  error_box=$(xdotool search --onlyvisible --name "$box_title" 2>/dev/null | head -n 1)
  [ -n "$error_box" ]
}

no_error_box() {
  ! find_error_box
}

error_box_appears() {
  wait_until "$wait_seconds" find_error_box
}

dismiss_error_box_with_return() {  # presses Return in the box and waits for it to go
  if [ "$(xdotool getactivewindow 2>/dev/null)" != "$error_box" ]; then
    xdotool windowactivate --sync "$error_box" >/dev/null 2>&1
  fi
  xdotool key Return
  wait_until "$wait_seconds" no_error_box
}

# --- The screen -------------------------------------------------------------------------------

count_colour() {  # X Y W H R G B: pixels of exactly that colour in a client-area rectangle
  local keep=() shot
  if [ -n "${E2E_SCREENSHOTS:-}" ]; then
    mkdir -p "$E2E_SCREENSHOTS"
    shot=$(($(cat "$work/shots" 2>/dev/null || echo 0) + 1))
    echo "$shot" >"$work/shots"
    keep=(--save "$(printf '%s/%03d-at-%d-%d-rgb-%d-%d-%d.png' \
      "$E2E_SCREENSHOTS" "$shot" "$1" "$2" "$5" "$6" "$7")")
  fi
  "$probe" $((origin_x + $1)) $((origin_y + $2)) "$3" "$4" "$5" "$6" "$7" "${keep[@]}" \
    2>>"$work/probe.log"
}

shows_at_least() {  # MINIMUM RECT(4) COLOUR(3): waits until the rectangle holds that many of them
  local minimum=$1 count='' deadline=$((SECONDS + wait_seconds))
  shift
  until count=$(count_colour "$@") && ((count >= minimum)); do
    if ((SECONDS >= deadline)); then
      echo "#   ${count:-no} pixels of RGB($5,$6,$7), wanted at least $minimum"
      return 1
    fi
    sleep 0.2
  done
  echo "#   $count pixels of RGB($5,$6,$7)"
}

shows_none_of() {  # RECT(4) COLOUR(3): the rectangle holds no pixel of that colour now
  local count
  count=$(count_colour "$@") || return 1
  echo "#   $count pixels of RGB($5,$6,$7)"
  ((count == 0))
}

# --- Scenarios --------------------------------------------------------------------------------

# The keyboard first, a build that fails on the empty N field, then builds with the mouse, a
# division by zero, and Alt+F4.
scenario_keyboard_and_errors() {
  echo "# start, build with the keyboard, N = 5, N = 0, Alt+F4"
  start_program || return
  check "the legend shows violet at start" shows_at_least 10 "${legend_rect[@]}" "${violet[@]}"
  check "the plot is empty at start" shows_none_of "${plot_rect[@]}" "${yellow[@]}"
  check "no message box at start" no_error_box

  # The focus starts in the m field: Tab moves it to the build button, Enter presses it.
  xdotool key Tab
  xdotool key Return
  check "Tab, Enter with N empty: a message box \"lagrange-lab\" appears" error_box_appears \
    || return
  check "Return closes the message box" dismiss_error_box_with_return
  check "the program goes on after the message" program_runs

  type_into_n 5
  click "${build_button[@]}"
  check "N = 5, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  check "N = 5: the legend shows violet" shows_at_least 10 "${legend_rect[@]}" "${violet[@]}"
  check "N = 5: the legend shows rose" shows_at_least 10 "${legend_rect[@]}" "${rose[@]}"
  check "N = 5: the legend shows yellow" shows_at_least 10 "${legend_rect[@]}" "${yellow[@]}"
  check "N = 5: no message box" no_error_box

  type_into_n 0
  click "${build_button[@]}"
  check "N = 0, build: a message box \"lagrange-lab\" appears" error_box_appears || return
  check "Return closes the message box" dismiss_error_box_with_return
  check "the program goes on after the message" program_runs

  focus_main_window
  xdotool key alt+F4
  check "Alt+F4 closes the window and the program exits with status 0" exits_with_0
  echo "#   exit status ${exit_status:-none}"
  check "the window is gone" main_window_gone
}

# The function's field from the keyboard: Shift+Tab thrice from N reaches it, Enter in it builds; a formula
# that does not parse gets a message box and the chart stays empty; a preset chosen from the list
# (sin(pi*x) on [0, 2]) fills the field, and Enter draws it, down to -1 where F never goes.
scenario_function_field() {
  echo "# start, N = 5, Shift+Tab thrice, sin(x, Enter, the list's sin(pi*x), Enter, exit button"
  start_program || return
  type_into_n 5
  xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab ctrl+a
  xdotool type --delay 50 'sin(x'
  xdotool key Return
  check "a formula that does not parse, Enter: a message box appears" error_box_appears || return
  check "Return closes the message box" dismiss_error_box_with_return
  check "the plot stays empty after the refused formula" \
    shows_none_of "${plot_rect[@]}" "${yellow[@]}"
  focus_main_window
  # The list opens on its first entry; the fifth is sin(pi*x).
  xdotool key --clearmodifiers alt+Down
  sleep 0.5
  xdotool key Down Down Down Down Return
  sleep 0.3
  xdotool key Return
  check "the sine preset, Enter: the plot shows yellow below the axis" \
    shows_at_least 50 "${sine_trough_rect[@]}" "${yellow[@]}"
  check "the sine preset: the legend shows violet" \
    shows_at_least 10 "${legend_rect[@]}" "${violet[@]}"
  check "the sine preset: no message box" no_error_box
  click "${exit_button[@]}"
  check "the exit button closes the program, exit status 0" exits_with_0
}

# Two builds in one run, then the exit button. For N = 40 the two interpolants agree to far less
# than a pixel, so the yellow one, drawn last, hides the rose one completely. For N = 80 they
# swing apart near the ends of the interval and the rose curve shows there.
scenario_two_builds_and_exit_button() {
  echo "# start, N = 40, build, N = 80, build, exit button"
  start_program || return
  type_into_n 40
  click "${build_button[@]}"
  check "N = 40, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  check "N = 40: yellow hides rose in the plot" shows_none_of "${plot_rect[@]}" "${rose[@]}"
  check "N = 40: no message box" no_error_box

  type_into_n 80
  click "${build_button[@]}"
  check "N = 80, build: the plot shows rose" shows_at_least 100 "${plot_rect[@]}" "${rose[@]}"
  check "N = 80: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  check "N = 80: no message box" no_error_box

  click "${exit_button[@]}"
  check "the exit button closes the window and the program exits with status 0" exits_with_0
  echo "#   exit status ${exit_status:-none}"
}

# During a long build only the progress window takes input: the exit button does nothing, Alt+F4
# closes the progress window and so cancels the build, and the program goes on.
scenario_exit_during_a_build() {
  echo "# start, N = 1000, m = 300, build, exit button, Alt+F4, exit button"
  start_program || return
  type_into_n 1000
  xdotool key --clearmodifiers Tab ctrl+a
  xdotool type --delay 50 300
  local windows
  windows=$(program_windows)
  click "${build_button[@]}"
  check "a long build shows the progress window" windows_become $((windows + 1)) || return
  click "${exit_button[@]}"
  sleep 1
  check "the exit button does nothing during the build" program_shows_windows $((windows + 1))
  check "the program still runs" program_runs
  xdotool key --clearmodifiers alt+F4
  check "Alt+F4 closes the progress window" windows_become "$windows"
  sleep 0.5
  check "the program still runs after the cancelled build" program_runs
  check "no message box after the cancelled build" no_error_box
  click "${exit_button[@]}"
  check "the exit button closes the program after the build, exit status 0" exits_with_0
}

# N = 1000: the interpolants swing out to 10^277 near both ends, and the chart still shows its
# legend and all three curves (F flat under the yellow form-2 curve in the middle).
scenario_high_degree() {
  echo "# start, N = 1000, build"
  start_program || return
  type_into_n 1000
  click "${build_button[@]}"
  check "N = 1000, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  check "N = 1000: the plot shows rose near the ends" shows_at_least 20 "${plot_rect[@]}" "${rose[@]}"
  check "N = 1000: the legend shows violet" shows_at_least 10 "${legend_rect[@]}" "${violet[@]}"
  check "N = 1000: the legend shows rose" shows_at_least 10 "${legend_rect[@]}" "${rose[@]}"
  check "N = 1000: the legend shows yellow" shows_at_least 10 "${legend_rect[@]}" "${yellow[@]}"
  check "N = 1000: no message box" no_error_box
  click "${exit_button[@]}"
  check "the exit button closes the window and the program exits with status 0" exits_with_0
}

# N = 40, then F2: the errors window opens for that build and draws its curves; Alt+F4 closes it
# and the program goes on.
# The title names the whole experiment, the default one included.
readonly default_experiment='равноотстоящие узлы, расширенная, формы 1 и 2'
errors_title="^Погрешности — N = 40, m = 10; $default_experiment\$"
errors_window=''

find_errors_window() {
  errors_window=$(xdotool search --onlyvisible --name "$errors_title" 2>/dev/null | head -n 1)
  [ -n "$errors_window" ]
}

errors_window_gone() {
  ! xdotool search --onlyvisible --name "$errors_title" >/dev/null 2>&1
}

errors_window_shows_navy() {  # MINIMUM: pixels of the method error's colour there
  local X='' Y='' WIDTH='' HEIGHT='' count=''
  eval "$(xdotool getwindowgeometry --shell "$errors_window" | grep -E '^[A-Z]+=[0-9]+$')"
  [ -n "$WIDTH" ] || return 1
  count=$("$probe" "$X" "$Y" "$WIDTH" "$HEIGHT" "${navy[@]}" 2>>"$work/probe.log") || return 1
  echo "#   $count pixels of RGB(${navy[0]},${navy[1]},${navy[2]}) in the errors window"
  ((count >= $1))
}

scenario_errors_window() {
  echo "# start, N = 40, build, F2, Alt+F4 in the errors window, exit button"
  start_program || return
  type_into_n 40
  click "${build_button[@]}"
  check "N = 40, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  focus_main_window
  xdotool key F2
  check "F2: the window \"Погрешности — N = 40, m = 10; $default_experiment\" appears" \
    wait_until "$wait_seconds" find_errors_window || return
  check "the errors window shows the method error's curve" \
    wait_until "$wait_seconds" errors_window_shows_navy 200
  xdotool windowactivate --sync "$errors_window" >/dev/null 2>&1
  xdotool key alt+F4
  check "Alt+F4 closes the errors window" wait_until "$wait_seconds" errors_window_gone
  check "the program goes on" program_runs
  click "${exit_button[@]}"
  check "the exit button closes the window and the program exits with status 0" exits_with_0
}

# The program under an English locale (LANGUAGE=en over LC_ALL=C.UTF-8): the window and the errors
# window under their English titles, and the message boxes as in Russian.
scenario_english() {
  echo "# LANGUAGE=en: start, N = 1x, N = 5, build, F2, exit button"
  local main_title='^Laboratory Work No. 1$'
  local errors_title='^Errors — N = 5, m = 10; equidistant nodes, extended, forms 1 and 2$'
  LANGUAGE=en start_program || return
  type_into_n 1x
  click "${build_button[@]}"
  check "N = 1x, build: a message box" error_box_appears || return
  check "Return closes it" dismiss_error_box_with_return
  focus_main_window
  type_into_n 5
  click "${build_button[@]}"
  check "N = 5, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  focus_main_window
  xdotool key F2
  check "F2: the window \"Errors — N = 5, m = 10; …\" appears" \
    wait_until "$wait_seconds" find_errors_window || return
  check "the errors window shows the method error's curve" \
    wait_until "$wait_seconds" errors_window_shows_navy 100
  xdotool windowactivate --sync "$errors_window" >/dev/null 2>&1
  xdotool key alt+F4
  check "Alt+F4 closes the errors window" wait_until "$wait_seconds" errors_window_gone
  focus_main_window
  click "${exit_button[@]}"
  check "the exit button closes the window and the program exits with status 0" exits_with_0
}

# The chart's menu and the picture saved with Ctrl+S through the real file dialog. The menu is a
# window of its own while it is open; a right drag scrolls and opens none.
program_windows() {
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l
}

program_shows_windows() {  # COUNT: whether the program shows that many windows now
  [ "$(program_windows)" -eq "$1" ]
}

windows_become() {  # COUNT: waits until the program shows that many windows, counted anew each try
  wait_until "$wait_seconds" program_shows_windows "$1"
}

# The chart's width, 681, and its height, 521, and more: the caption that names the build.
saved_png_is_the_chart_with_a_caption() {  # FILE
  [ -s "$1" ] || return 1
  local width height
  read -r width height < <(file "$1" | sed -n 's/.*PNG image data, \([0-9]*\) x \([0-9]*\).*/\1 \2/p')
  [ "${width:-0}" -eq 681 ] && [ "${height:-0}" -gt 521 ]
}

errors_shown_or_out_of_memory() {  # the method error's curve, or an error box
  errors_window_shows_navy 200 || find_error_box
}

# With the address space capped as a small machine or a ulimit would, N = 1000 and the errors
# window: the program shows the errors or says "Out of memory.", and goes on.
scenario_errors_window_under_a_memory_cap() {  # KILOBYTES
  echo "# under ulimit -v $1: start, N = 1000, build, F2, exit button"
  memory_cap_kb=$1
  start_program
  local started=$?
  memory_cap_kb=''
  ((started == 0)) || return
  type_into_n 1000
  click "${build_button[@]}"
  check "N = 1000, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}"
  focus_main_window
  xdotool key F2
  local errors_title="^Погрешности — N = 1000, m = 10; $default_experiment\$"
  check "F2: the errors window appears" wait_until "$wait_seconds" find_errors_window || return
  check "it shows the errors or an error box" wait_until "$wait_seconds" errors_shown_or_out_of_memory
  sleep 3
  check "the program goes on while the errors are computed" program_runs
  if find_error_box; then dismiss_error_box_with_return; fi
  focus_main_window
  click "${exit_button[@]}"
  check "the exit button closes the program, exit status 0" exits_with_0
}

startup_box_shown() {
  error_box=$(xdotool search --onlyvisible --name '^Application Error$' 2>/dev/null | head -n 1)
  [ -n "$error_box" ]
}

box_shown_or_program_ended() {
  startup_box_shown || program_ended
}

# With too little address space for the window to be shown and used, the program says so and
# ends with status 1, rather than failing or waiting for ever inside Qt: in a box "Application
# Error" where it can still show one, else on its standard error.
scenario_start_under_too_small_a_cap() {  # KILOBYTES
  echo "# under ulimit -v $1: start; a box that reports the failure, Return; or a message"
  app_log=$work/program-$((passed + failed)).log
  bash -c 'ulimit -v "$1" && shift && exec "$@"' _ "$1" "${guarded[@]}" "$program" \
    >"$app_log" 2>&1 &
  app_pid=$!
  check "a box \"Application Error\" appears, or the program ends by itself" \
    wait_until "$wait_seconds" box_shown_or_program_ended || return
  check "the main window does not appear" test -z "$(xdotool search --onlyvisible \
    --name "$main_title" 2>/dev/null)"
  if startup_box_shown; then
    dismiss_error_box_with_return
  else
    check "it says why on its standard error" grep -q '^lagrange-lab: ' "$app_log"
  fi
  check "the program exits with status 1" exits_with 1
}

scenario_menu_and_save() {
  echo "# start, N = 40, build, right click, right drag, Ctrl+S"
  start_program || return
  type_into_n 40
  click "${build_button[@]}"
  check "N = 40, build: the plot shows yellow" shows_at_least 100 "${plot_rect[@]}" "${yellow[@]}" \
    || return
  local windows
  windows=$(program_windows)
  xdotool mousemove --sync --window "$main_window" 250 300 click 3
  check "a right click in the plot opens the menu" windows_become $((windows + 1))
  xdotool key Escape
  check "Escape closes the menu" windows_become "$windows"
  xdotool mousemove --sync --window "$main_window" 250 300 mousedown 3 \
    mousemove --window "$main_window" 270 320 mousemove --window "$main_window" 290 340 mouseup 3
  sleep 0.5
  check "a right drag opens no menu" test "$(program_windows)" -eq "$windows"

  focus_main_window
  xdotool key ctrl+s
  check "Ctrl+S opens the file dialog" windows_become $((windows + 1))
  xdotool key ctrl+a
  xdotool type --delay 20 "$work/chart.png"
  xdotool key Return
  check "the path typed and Enter save a PNG of the chart with its caption under it" \
    wait_until "$wait_seconds" saved_png_is_the_chart_with_a_caption "$work/chart.png"
  click "${exit_button[@]}"
  check "the exit button closes the window and the program exits with status 0" exits_with_0
}

# --- Run --------------------------------------------------------------------------------------

export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
unset LANGUAGE  # Russian, the program's own language, but in the English scenario
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program keeps the folder of its last save in the user's settings: here, not in the user's.
export XDG_CONFIG_HOME=$work/config
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

if ! check "Xvfb and openbox start" start_display; then
  echo "$passed passed, $failed failed"
  exit 2
fi

scenario_keyboard_and_errors
end_scenario
scenario_two_builds_and_exit_button
end_scenario
scenario_function_field
end_scenario
scenario_exit_during_a_build
end_scenario
scenario_high_degree
end_scenario
scenario_errors_window
end_scenario
# 600 MB once used up the address space in threads' malloc arenas; at 360 MB a paint waited for
# ever for a thread Qt could not start, and later failed an allocation in Qt's stroker on 2 cores;
# 200 MB leaves little beside the libraries and the threads' stacks.
for cap in 600000 360000 200000; do
  scenario_errors_window_under_a_memory_cap "$cap"
  end_scenario
done
# From too few threads' stacks, through no display connection, to no room for the first paint.
for cap in 100000 120000 135000; do
  scenario_start_under_too_small_a_cap "$cap"
  end_scenario
done
scenario_menu_and_save
end_scenario
scenario_english
end_scenario

echo "$passed passed, $failed failed"
((failed == 0))
