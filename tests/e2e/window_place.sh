#!/usr/bin/env bash
# Where the window opens and what the window system calls it: the title is
# exactly the program's own (no application name appended), its class the
# one its desktop entry names (docks tie the window to it), a first start
# opens inside the screen's free area (below a panel at the top), a panel
# that comes later moves a window still at that place, and a position saved
# in the settings file, 0,0 too, is kept as it is.
# Usage: window_place.sh VESKER DESKTOP-ENTRY
VESKER_BIN=$1
DESKTOP_ENTRY=$2
source "$(dirname "$0")/lib.sh"
# -noreset: the free area set on the root window stays when xprop leaves.
start_xvfb -noreset
position() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}'; }
work_area() { xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA "$1"; }
wait_position() { # WINDOW "X Y" SECONDS
  local deadline=$((SECONDS + $3))
  while ((SECONDS <= deadline)); do
    [[ $(position "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

# A panel 32 px high at the top, as a window manager reports it.
work_area "0, 32, 1024, 736"
start_vesker "$E2E_TMP/a"
# Found by its process, not by the title it is checked for.
wid=$(xdotool search --onlyvisible --pid "$VESKER_PID" | head -n1)
check "the title is the program's own" "Vesker" \
  "$(xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')"
check "the X11 title too" "Vesker" "$(xprop -id "$wid" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')"
# WM_CLASS is "instance", "class"; docks match the class to StartupWMClass.
check "the window class is the desktop entry's StartupWMClass" \
  "$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")" \
  "$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')"
wait_position "$wid" "0 32" 3
check "no settings file: inside the free area" "0 32" "$(position "$wid")"
# The panel grows (another one starts): the window follows while it is where it opened.
work_area "0, 60, 1024, 708"
wait_position "$wid" "0 60" 3
check "a panel that comes later moves the window" "0 60" "$(position "$wid")"
# Moved by the user (a drag on the skin), it stays when the free area changes.
xdotool mousemove 50 140 mousedown 1 mousemove 80 150 mouseup 1
wait_position "$wid" "30 70" 3
check "a drag moves it" "30 70" "$(position "$wid")"
work_area "0, 40, 1024, 728"
sleep 0.5
check "moved by the user: it stays" "30 70" "$(position "$wid")"
stop_vesker
check "the position is saved" "ZTop=70 ZLeft=30" "$(tr -d '\r' <"$E2E_TMP/a/vesker.ini" | grep -E '^Z(Top|Left)=' | paste -sd' ')"

# A position saved at 0,0 is the user's: kept under the panel.
mkdir -p "$E2E_TMP/b"
printf '[Form]\r\nZTop=0\r\nZLeft=0\r\n' >"$E2E_TMP/b/vesker.ini"
start_vesker "$E2E_TMP/b"
wid=$(main_window)
sleep 0.5
check "a saved 0,0 is kept" "0 0" "$(position "$wid")"
work_area "0, 50, 1024, 718"
sleep 0.5
check "a saved position does not follow the panel" "0 0" "$(position "$wid")"
stop_vesker
e2e_finish
