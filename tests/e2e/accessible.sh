#!/usr/bin/env bash
# The window through AT-SPI, as a screen reader sees and drives it
# (accessible.py): a session bus, the accessibility bus on it turned on as a
# screen reader turns it on, and a notification area to hide the window into.
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb

{ read -r address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
E2E_PIDS+=($bus_pid)
export DBUS_SESSION_BUS_ADDRESS=$address
# Asking for the accessibility bus starts it (at-spi-bus-launcher, which ends
# its own bus and registry when it ends).
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null ||
  fail "the accessibility bus starts"
launcher=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.Bus | tr -dc '0-9')
[[ -n $launcher ]] && E2E_PIDS=($launcher "${E2E_PIDS[@]}")

# No StatusNotifier host on this bus: the icon goes to trayer's X11 tray.
start_trayer
start_vesker "$E2E_TMP/a"
wid=$(main_window)
wait_icon || fail "the icon docks"
xdotool windowfocus --sync "$wid"

timeout 120 /usr/bin/python3 "$(dirname "$0")/accessible.py" "$E2E_TMP/a" || fail "accessible.py"
# Its last press was the close hot area's.
for _ in $(seq 200); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$VESKER_PID" 2>/dev/null; then fail "pressing Close ends the program"; else
  wait "$VESKER_PID"
  check "pressing Close ends the program cleanly" 0 "$?"
fi
check "and saves the settings" "Language=Indonesia CheckClipboard=TRUE" \
  "$(grep -a -e Language -e CheckClipboard "$E2E_TMP/a/vesker.ini" | tr -d '\r' | tr '\n' ' ' | sed 's/ $//')"
e2e_finish
