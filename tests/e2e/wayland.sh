#!/usr/bin/env bash
# Vesker in a Wayland session that sets QT_QPA_PLATFORM=wayland for every Qt
# program (as many sway users do): it runs through XWayland all the same, so
# a number copied by a Wayland program (wl-copy) comes back as words to a
# Wayland program (wl-paste), and its icon docks in a notification area that
# starts after it. The session is a headless sway (no screen, no GPU) with its
# XWayland; sway refuses to run as root, so as root the session and the
# program run as the user nobody. Skipped, saying why, where sway, XWayland or
# wl-clipboard is missing.
set -uo pipefail
VESKER_BIN=$1

if [[ ${2:-} != --inside ]]; then
  for tool in sway Xwayland wl-copy wl-paste xdotool xwininfo trayer; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is missing (Debian packages sway, xwayland, wl-clipboard)"
      exit 0
    fi
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"
  mkdir -m 700 "$work/runtime" "$work/home" "$work/run"
  cp "$VESKER_BIN" "$work/run/vesker"
  cp "$0" "$work/wayland.sh"
  # Readable by the session's user wherever the checkout lies.
  cp "$(cd "$(dirname "$0")/.." && pwd)/lsan.supp" "$work/lsan.supp"
  as=()
  if [[ $(id -u) == 0 ]]; then
    command -v setpriv >/dev/null || { echo "SKIPPED: setpriv is missing (util-linux)"; exit 0; }
    chown -R nobody:nogroup "$work/runtime" "$work/home" "$work/run"
    as=(setpriv --reuid nobody --regid nogroup --clear-groups)
  fi
  # A clean environment: nothing of the caller's display or session. D-Bus at
  # an address where no bus listens, as in lib.sh (with none, D-Bus forks a
  # bus of its own, seen stuck in sanitizer builds).
  "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-session-bus" \
    ASAN_OPTIONS="${E2E_ASAN_OPTIONS:-detect_leaks=0}" \
    LSAN_OPTIONS="suppressions=$work/lsan.supp" \
    bash "$work/wayland.sh" "$work/run/vesker" --inside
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

cat >"$HOME/sway.conf" <<CONF
xwayland force
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY" >"$HOME/session.tmp" && mv "$HOME/session.tmp" "$HOME/session"'
CONF
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$HOME/sway.conf" >"$HOME/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $HOME/session ]] && break; sleep 0.1; done
read -r WAYLAND_DISPLAY DISPLAY <"$HOME/session" 2>/dev/null
if [[ -z ${DISPLAY:-} ]]; then
  echo "SKIPPED: the headless sway did not start here:"
  tail -n 5 "$HOME/sway.log"
  exit 0
fi
export WAYLAND_DISPLAY DISPLAY
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# No D-Bus: Qt uses the X11 notification area, which trayer hosts.
(cd "$run" && QT_QPA_PLATFORM=wayland exec ./vesker >"$run/log" 2>&1) &
vesker=$!
pids+=($vesker)
# The window titled exactly "Vesker" on the screen (as lib.sh's main_window,
# which this copy of the script runs without).
wid=
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name '^Vesker$' 2>/dev/null | head -n1)
  [[ -n $wid ]] && break
  sleep 0.05
done
[[ -n $wid ]] && echo "ok   QT_QPA_PLATFORM=wayland: the window is on XWayland" ||
  { fail "the window is on XWayland"; cat "$run/log"; exit 1; }

wait_paste() { # TEXT SECONDS
  local deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    [[ $(timeout 3 wl-paste --no-newline 2>/dev/null) == "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}
printf 1,250,000 | wl-copy
wait_paste "Satu Juta Dua Ratus Lima Puluh Ribu" 6 &&
  echo "ok   a number copied on the Wayland side comes back in words there" ||
  fail "a number copied on the Wayland side comes back in words there: $(timeout 3 wl-paste 2>&1)"

# The notification area starts after the program: the icon docks in it.
trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 32 \
  --SetDockType false >/dev/null 2>&1 &
pids+=($!)
docked=
for _ in $(seq 60); do
  # Our icon's window inside the panel's (indented deeper below it).
  docked=$(xwininfo -root -tree 2>/dev/null | awk '
    { indent = match($0, /[^ ]/) }
    /"panel": / { panel = indent; next }
    panel && indent <= panel { panel = 0 }
    panel && /: \("vesker" / { print "yes"; exit }')
  [[ -n $docked ]] && break
  sleep 0.1
done
check "the icon docks in a notification area that starts later" yes "$docked"

kill -TERM "$vesker"
for _ in $(seq 100); do kill -0 "$vesker" 2>/dev/null || break; sleep 0.05; done
wait "$vesker"
check "ends cleanly" 0 "$?"
check "the settings saved" "Language=Indonesia" "$(grep -a '^Language=' "$run/vesker.ini" | tr -d '\r')"
if ((failures)); then echo "$failures check(s) failed"; cat "$run/log"; exit 1; fi
echo "all checks passed"
