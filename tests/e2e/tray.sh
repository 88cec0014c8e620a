#!/usr/bin/env bash
# The tray icon and its menu with a real notification-area host (trayer), and
# the program without one.
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb

start_trayer
sleep 0.5
start_vesker "$E2E_TMP/a"
wid=$(main_window)
wait_icon && echo "ok   the icon docks" || fail "the icon docks"

menu_item "Hide Window"
check "Hide Window unmaps the window" IsUnMapped "$(map_state "$wid")"
copy "1,250,000"
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 6 && echo "ok   hidden, the watcher still converts" ||
  fail "hidden, the watcher still converts: $(clip)"
menu_item "Show Window"
check "Show Window maps it again" IsViewable "$(map_state "$wid")"
check "at its position" "0 0" "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')"
menu_item "Hide Window"
xdotool mousemove $ICON click --repeat 2 --delay 80 1
sleep 0.6
check "a double click shows the window" IsViewable "$(map_state "$wid")"
# The hide hot area does what Hide Window does.
xdotool mousemove 356 20 click 1
sleep 0.6
check "the hide hot area hides into the tray" IsUnMapped "$(map_state "$wid")"
menu_item Exit
for _ in $(seq 50); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$VESKER_PID" 2>/dev/null; then fail "Exit ends the program"; else echo "ok   Exit ends the program"; fi
wait "$VESKER_PID"
check "Exit ends cleanly" 0 "$?"
check "Exit writes the settings" "Language=Indonesia" "$(grep -a Language "$E2E_TMP/a/vesker.ini" | tr -d '\r')"

# No notification area: the program works, and hiding only minimises, so the
# window stays reachable. A host started later gets the icon.
kill "$TRAYER_PID"
sleep 0.5
start_vesker "$E2E_TMP/b"
wid=$(main_window)
copy "21"
wait_clip "Dua Puluh Satu" 6 && echo "ok   works without a tray" || fail "works without a tray: $(clip)"
xdotool mousemove 356 20 click 1
sleep 0.6
check "without a tray the hide hot area keeps the window reachable" IsViewable "$(map_state "$wid")"
start_trayer
wait_icon && echo "ok   the icon docks in a host started later" || fail "the icon docks in a host started later"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"

e2e_finish
