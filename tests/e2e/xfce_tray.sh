#!/usr/bin/env bash
# The tray under a real window manager (xfwm4, XFCE's) with a notification
# area (trayer), in a new session as at a login: a copy started into the tray
# (as Start at Login starts it) is the first program window of the session;
# it stays hidden, never mapped iconic, and "Show Window", a double click on
# the icon and a later start each open it; minimised through the window
# manager it hides into the tray and opens from there again. With no
# notification area at all it is minimised after a while, and a later start
# opens it.
# Usage: xfce_tray.sh VESKER
VESKER_BIN=$1
# xfwm4 reads its settings over D-Bus (xfconfd): a session bus of the test's own.
if [[ -z ${E2E_OWN_BUS:-} ]]; then
  E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
bus=$DBUS_SESSION_BUS_ADDRESS
source "$(dirname "$0")/lib.sh"
# No StatusNotifier host runs on this bus: Qt still docks into trayer.
export DBUS_SESSION_BUS_ADDRESS=$bus
start_xvfb
# A new home and settings folder, as for a user's first login.
export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config
mkdir -p "$HOME"

xfwm4 --compositor=off >"$E2E_TMP/xfwm4.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { fail "xfwm4 manages the screen: $(cat "$E2E_TMP/xfwm4.log")"; e2e_finish; }
start_trayer

wait_map() { # WINDOW STATE SECONDS
  local deadline=$((SECONDS + $3))
  while ((SECONDS <= deadline)); do
    [[ $(map_state "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}
iconic_hint() { xprop -id "$1" WM_HINTS 2>/dev/null | grep -c 'Iconic State'; }
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/{print $NF}'; }
later_start() { (cd "$1" && timeout 20 ./vesker >"$1/later.log" 2>&1); }

a=$E2E_TMP/a
mkdir -p "$a"
cp "$VESKER_BIN" "$a/vesker"
(cd "$a" && exec ./vesker --tray >"$a/log" 2>&1) &
VESKER_PID=$!
E2E_PIDS+=($VESKER_PID)
wait_icon && echo "ok   started into the tray: the icon docks" ||
  { fail "started into the tray: the icon docks: $(cat "$a/log")"; e2e_finish; }
wid=$(wait_main_window 10) || { fail "the window exists: $(cat "$a/log")"; e2e_finish; }
# Nothing is to come: a window mapped now would show at once.
sleep 1
check "started into the tray: the window is hidden" IsUnMapped "$(map_state "$wid")"
check "and was never mapped iconic" 0 "$(iconic_hint "$wid")"

menu_item "Show Window"
wait_map "$wid" IsViewable 5 && echo "ok   Show Window opens it" ||
  fail "Show Window opens it: $(map_state "$wid"), WM_STATE $(wm_state "$wid")"
check "in the normal state" Normal "$(wm_state "$wid")"
menu_item "Hide Window"
wait_map "$wid" IsUnMapped 5 || fail "Hide Window hides it"
xdotool mousemove $ICON click --repeat 2 --delay 80 1
wait_map "$wid" IsViewable 5 && echo "ok   a double click on the icon opens it" ||
  fail "a double click on the icon opens it"
menu_item "Hide Window"
wait_map "$wid" IsUnMapped 5 || fail "hidden again"
later_start "$a"
check "a later start ends with status 0" 0 "$?"
wait_map "$wid" IsViewable 5 && echo "ok   a later start opens it" || fail "a later start opens it"

# Minimised through the window manager (a taskbar's button): into the tray,
# and back from it.
xdotool windowminimize "$wid"
wait_map "$wid" IsUnMapped 5 && echo "ok   minimised, it hides into the tray" ||
  fail "minimised, it hides into the tray"
menu_item "Show Window"
wait_map "$wid" IsViewable 5 && echo "ok   and Show Window opens it again" ||
  fail "and Show Window opens it again: $(map_state "$wid"), WM_STATE $(wm_state "$wid")"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"

# No notification area at all: minimised (iconic: the window manager keeps it
# in its list) once the wait is over, and a later start opens it.
kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null
b=$E2E_TMP/b
mkdir -p "$b"
cp "$VESKER_BIN" "$b/vesker"
(cd "$b" && exec ./vesker --tray >"$b/log" 2>&1) &
VESKER_PID=$!
E2E_PIDS+=($VESKER_PID)
wid=$(wait_main_window 10) || { fail "no tray: the window exists: $(cat "$b/log")"; e2e_finish; }
for _ in $(seq 300); do
  [[ $(wm_state "$wid") == Iconic ]] && break
  sleep 0.1
done
check "no notification area: the window is minimised" Iconic "$(wm_state "$wid")"
later_start "$b"
wait_map "$wid" IsViewable 5 && echo "ok   and a later start opens it" ||
  fail "and a later start opens it: $(map_state "$wid"), WM_STATE $(wm_state "$wid")"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"

e2e_finish
