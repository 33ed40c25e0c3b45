# Sourced by the house tests that plant faults: expect DESCRIPTION pass|fail TEXT COMMAND...
# runs the command into "$work/out" and counts a failure in `failures` unless it passes or fails
# as wanted and its output holds TEXT. The sourcing script sets `work` and `failures`.
expect() {
  local what=$1 want=$2 text=$3
  shift 3
  local status=0
  "$@" >"$work/out" 2>&1 || status=$?
  if { [ "$want" = pass ] && [ "$status" -ne 0 ]; } ||
     { [ "$want" = fail ] && [ "$status" -eq 0 ]; } ||
     ! grep -qF -- "$text" "$work/out"; then
    echo "FAIL: $what: expected to $want with \"$text\"; status $status, output:" >&2
    sed 's/^/  | /' "$work/out" >&2
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}
