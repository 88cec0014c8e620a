#!/usr/bin/env bash
# A start on a second display while a copy with the same settings file runs
# on the first: the copy that runs shows its window on its own display, and
# the start says so on standard error (nobody at the second display would
# see anything happen) and ends with status 0. A later start on the same
# display says nothing.
# Usage: second_display.sh VESKER
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb
first=$DISPLAY
start_vesker "$E2E_TMP/a"
wid=$(main_window)
start_xvfb
second=$DISPLAY

(cd "$E2E_TMP/a" && timeout 30 ./vesker >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err")
check "a start on $second ends with status 0" 0 "$?"
check "and says where the copy runs" \
  "vesker: Vesker already runs on display $first with the settings file $E2E_TMP/a/vesker.ini; its window is shown there" \
  "$(grep '^vesker:' "$E2E_TMP/second.err")"
check "no window on $second" "" "$(vesker_windows)"
(cd "$E2E_TMP/a" && timeout 30 ./vesker --tray >"$E2E_TMP/tray.out" 2>"$E2E_TMP/tray.err")
check "in the tray too, without the window" \
  "vesker: Vesker already runs on display $first with the settings file $E2E_TMP/a/vesker.ini" \
  "$(grep '^vesker:' "$E2E_TMP/tray.err")"

export DISPLAY=$first
check "the window is on $first" IsViewable "$(map_state "$wid")"
(cd "$E2E_TMP/a" && timeout 30 ./vesker >"$E2E_TMP/same.out" 2>"$E2E_TMP/same.err")
check "a start on the same display ends with status 0" 0 "$?"
check "and says nothing" "" "$(grep '^vesker:' "$E2E_TMP/same.err")"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"
e2e_finish
