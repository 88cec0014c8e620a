#!/usr/bin/env bash
# With no X server to reach, the window program says plainly that it needs a
# graphical session and which display it tried, and exits with status 1
# (Qt alone aborts with advice to reinstall).
set -uo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp
failures=0
check() { # name expected actual
  if [[ "$2" == "$3" ]]; then echo "ok   $1"; else
    echo "FAIL $1: expected $(printf '%q' "$2"), got $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}
needs="Vesker needs a graphical session (an X server, or XWayland in a Wayland session)"
# A display number no server listens on.
free=200
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done

(cd "$tmp" && DISPLAY=:$free "$bin" >"$tmp/out" 2>"$tmp/err")
check "unreachable display: status" 1 "$?"
check "unreachable display: message" "vesker: cannot open the display \":$free\": $needs" "$(grep -v '^$' "$tmp/err" | grep -v -e '^---' -e 'Suppressions' -e 'count' -e 'libdbus')"

(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY "$bin" >"$tmp/out" 2>"$tmp/err")
check "no DISPLAY: status" 1 "$?"
check "no DISPLAY: message" "vesker: no display to open (DISPLAY is not set): $needs" "$(grep -v '^$' "$tmp/err" | grep -v -e '^---' -e 'Suppressions' -e 'count' -e 'libdbus')"
# A Wayland session without XWayland, whatever QT_QPA_PLATFORM asks for.
(cd "$tmp" && env -u DISPLAY WAYLAND_DISPLAY=wayland-vesker-none QT_QPA_PLATFORM=wayland "$bin" >"$tmp/out" 2>"$tmp/err")
check "Wayland without XWayland: status" 1 "$?"
check "Wayland without XWayland: message" "vesker: this Wayland session has no XWayland (DISPLAY is not set): Vesker needs XWayland on Wayland, where a program in the background may neither read nor set the clipboard" "$(grep -v '^$' "$tmp/err" | grep -v -e '^---' -e 'Suppressions' -e 'count' -e 'libdbus')"
# An X server beside QT_QPA_PLATFORM=wayland: X11 all the same, so the
# display is the one tried.
(cd "$tmp" && DISPLAY=:$free WAYLAND_DISPLAY=wayland-vesker-none QT_QPA_PLATFORM=wayland "$bin" >"$tmp/out" 2>"$tmp/err")
check "QT_QPA_PLATFORM=wayland with a display: X11 is tried" "vesker: cannot open the display \":$free\": $needs" "$(grep -v '^$' "$tmp/err" | grep -v -e '^---' -e 'Suppressions' -e 'count' -e 'libdbus')"
check "nothing written beside the program" "err out" "$(ls "$tmp" | paste -sd' ')"

if ((failures)); then echo "$failures check(s) failed"; exit 1; fi
echo "all checks passed"
