#!/usr/bin/env bash
# Vesker on sway, with swaybar as the notification area and a pointer
# (sway.py): a drag on the skin moves the window, and a right click on the
# icon opens the program's menu, since swaybar draws none. The session is a
# headless sway with its XWayland and a session bus; wayvnc gives it a pointer.
# sway refuses to run as root, so as root the session and the program run as
# the user nobody. Skipped, saying why, where sway, XWayland or wayvnc is
# missing.
set -uo pipefail
VESKER_BIN=$1

if [[ ${2:-} != --inside ]]; then
  for tool in sway swaybar Xwayland wayvnc dbus-daemon gdbus xwininfo; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is missing (Debian packages sway, xwayland, wayvnc, dbus-daemon, libglib2.0-bin, x11-utils)"
      exit 0
    fi
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"
  mkdir -m 700 "$work/runtime" "$work/home" "$work/run"
  cp "$VESKER_BIN" "$work/run/vesker"
  here=$(cd "$(dirname "$0")" && pwd)
  cp "$0" "$here/sway.py" "$work/"
  cp "$here/../lsan.supp" "$work/lsan.supp"
  as=()
  if [[ $(id -u) == 0 ]]; then
    command -v setpriv >/dev/null || { echo "SKIPPED: setpriv is missing (util-linux)"; exit 0; }
    chown -R nobody:nogroup "$work/runtime" "$work/home" "$work/run"
    as=(setpriv --reuid nobody --regid nogroup --clear-groups)
  fi
  # A clean environment: nothing of the caller's display or session.
  "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    ASAN_OPTIONS="${E2E_ASAN_OPTIONS:-detect_leaks=0}" \
    LSAN_OPTIONS="suppressions=$work/lsan.supp" \
    bash "$work/sway.sh" "$work/run/vesker" --inside
  exit $?
fi

# Inside: the session's own user.
failures=0
pids=()
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
check() { if [[ "$2" == "$3" ]]; then echo "ok   $1"; else fail "$1: expected $(printf '%q' "$2"), got $(printf '%q' "$3")"; fi; }
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT
run=$(dirname "$VESKER_BIN")
here=$(dirname "$0")

{ read -r address; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
pids+=($bus)
export DBUS_SESSION_BUS_ADDRESS=$address
cat >"$HOME/sway.conf" <<CONF
xwayland force
bar {
  position top
  tray_output *
}
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY \$SWAYSOCK" >"$HOME/session.tmp" && mv "$HOME/session.tmp" "$HOME/session"'
CONF
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$HOME/sway.conf" >"$HOME/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $HOME/session ]] && break; sleep 0.1; done
read -r WAYLAND_DISPLAY DISPLAY SWAYSOCK <"$HOME/session" 2>/dev/null
if [[ -z ${DISPLAY:-} ]]; then
  echo "SKIPPED: the headless sway did not start here:"
  tail -n 5 "$HOME/sway.log"
  exit 0
fi
export WAYLAND_DISPLAY DISPLAY SWAYSOCK
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
watcher() { # PROPERTY: a property of swaybar's StatusNotifierWatcher
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher "$1" 2>/dev/null
}
for _ in $(seq 200); do [[ $(watcher IsStatusNotifierHostRegistered) == *true* ]] && break; sleep 0.05; done
check "swaybar hosts a notification area" yes "$([[ $(watcher IsStatusNotifierHostRegistered) == *true* ]] && echo yes)"
wayvnc -u "$XDG_RUNTIME_DIR/vnc" >"$HOME/wayvnc.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [[ -S $XDG_RUNTIME_DIR/vnc ]] && break; sleep 0.05; done

(cd "$run" && exec ./vesker >"$run/log" 2>&1) &
vesker=$!
pids+=($vesker)
# The icon is made after the window's first paint.
for _ in $(seq 400); do [[ $(watcher RegisteredStatusNotifierItems) == *StatusNotifierItem* ]] && break; sleep 0.05; done
check "the icon is in swaybar" yes "$([[ $(watcher RegisteredStatusNotifierItems) == *StatusNotifierItem* ]] && echo yes)"

timeout 120 /usr/bin/python3 "$here/sway.py" "$XDG_RUNTIME_DIR/vnc" >"$HOME/checks" 2>&1
status=$?
grep -v '^moved ' "$HOME/checks"
((status == 0)) || fail "sway.py"
# Its last click was on Exit: the program ends and saves where the drag left it.
for _ in $(seq 200); do kill -0 "$vesker" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$vesker" 2>/dev/null; then fail "Exit from the menu ends the program"; else
  wait "$vesker"
  check "Exit from the menu ends the program cleanly" 0 "$?"
  read -r _ left top < <(grep '^moved ' "$HOME/checks")
  check "the position saved is where the drag left it" "ZTop=$top ZLeft=$left" \
    "$(tr -d '\r' <"$run/vesker.ini" | grep -E '^Z(Top|Left)=' | paste -sd' ')"
fi
if ((failures)); then echo "$failures check(s) failed"; cat "$run/log"; exit 1; fi
echo "all checks passed"
