# shellcheck shell=bash
# Helpers for the tests on a real X server: a private Xvfb, a copy of the
# program in its own folder (so its settings file is the test's own), xclip as
# the other program.
set -uo pipefail

E2E_TMP=$(mktemp -d)
E2E_FAILURES=0
E2E_PIDS=()
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# No D-Bus: Qt then uses the X11 tray protocol, which trayer hosts. An address
# where no bus listens rather than none: without one, D-Bus forks a bus of its
# own for Qt's accessibility bridge, and in sanitizer builds that child was
# seen stuck before its exec, the window never showing (1 start in 15).
export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-session-bus
# Leaks are errors, except the libraries' own listed in tests/lsan.supp.
export ASAN_OPTIONS=${E2E_ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${E2E_LSAN_OPTIONS:-suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp}

e2e_cleanup() {
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  sleep 0.2
  for pid in "${E2E_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL $*"
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

check() { # name expected actual
  if [[ "$2" == "$3" ]]; then echo "ok   $1"; else fail "$1: expected $(printf '%q' "$2"), got $(printf '%q' "$3")"; fi
}

start_xvfb() { # [XVFB-OPTIONS...]
  local fdfile=$E2E_TMP/display
  rm -f "$fdfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  E2E_PIDS+=("$XVFB_PID")
  for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.05; done
  DISPLAY=:$(head -n1 "$fdfile")
  export DISPLAY
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "Xvfb did not start"; exit 1
}

# start_vesker FOLDER: runs a copy of the program from FOLDER; sets VESKER_PID.
start_vesker() {
  local folder=$1
  mkdir -p "$folder"
  cp "$VESKER_BIN" "$folder/vesker"
  (cd "$folder" && exec ./vesker >"$folder/log" 2>&1) &
  VESKER_PID=$!
  E2E_PIDS+=("$VESKER_PID")
  wait_main_window 10 >/dev/null && return 0
  fail "window did not appear"; cat "$folder/log"
}

# The program's main window, found by its exact title "Vesker" (a search by
# name also matches parts and patterns: "About Vesker" must not count). Other
# windows carry that title too and are left out: the boxes (dialogs), Qt's
# group leader (no class) and the docked tray icon (its WM_NAME is empty).
# vesker_windows [XDOTOOL-SEARCH-OPTIONS...]: every such window's id.
vesker_windows() {
  local id props
  for id in $(xdotool search "$@" --name '^Vesker$' 2>/dev/null); do
    props=$(xprop -id "$id" WM_CLASS WM_NAME _NET_WM_WINDOW_TYPE 2>/dev/null)
    [[ $props == *'WM_CLASS(STRING)'* && $props == *'WM_NAME('*') = "Vesker"'* &&
      $props != *_NET_WM_WINDOW_TYPE_DIALOG* ]] && echo "$id"
  done
}
main_window() { vesker_windows "$@" | head -n1; }
# vesker_boxes [OPTIONS...]: the program's boxes titled "Vesker" (an error, the suffix).
vesker_boxes() {
  local id
  for id in $(xdotool search "$@" --name '^Vesker$' 2>/dev/null); do
    [[ $(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) == *_NET_WM_WINDOW_TYPE_DIALOG* ]] && echo "$id"
  done
}
# wait_main_window SECONDS [OPTIONS...]: until the main window is there; prints its id.
wait_main_window() {
  local deadline=$((SECONDS + $1)) id
  shift
  while ((SECONDS <= deadline)); do
    id=$(main_window "$@")
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

stop_vesker() {
  kill -TERM "$VESKER_PID" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.05; done
  # A program that does not end is a failure of its own, not a test left waiting.
  if kill -0 "$VESKER_PID" 2>/dev/null; then
    fail "the program did not end within 5 s of SIGTERM"
    kill -KILL "$VESKER_PID" 2>/dev/null
  fi
  wait "$VESKER_PID" 2>/dev/null
  # shellcheck disable=SC2034 # read by the scripts that source this
  VESKER_RC=$?
}

copy() { printf '%s' "$1" | xclip -selection clipboard -i; }
clip() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }

# wait_clip TEXT SECONDS: until the clipboard holds TEXT.
wait_clip() {
  local deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    [[ "$(clip)" == "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# centre WINDOW: the centre of a window on the screen, "X Y" (halves dropped).
centre() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print int(x + w / 2), int(y + h / 2)}'
}
# centred_on BOX WINDOW: whether the box sits on the window's centre (within
# 2 pixels), or as near it as the screen's edges let it.
centred_on() {
  local geometry
  geometry=$( (xwininfo -id "$1"; xwininfo -id "$2"; xwininfo -root) 2>/dev/null |
    awk 'BEGIN{n = 0} /Absolute upper-left X/{x[n]=$NF} /Absolute upper-left Y/{y[n]=$NF}
      /Width:/{w[n]=$NF} /Height:/{h[n]=$NF; n++}
      END{if (n == 3) print x[0], y[0], w[0], h[0], x[1] + w[1] / 2, y[1] + h[1] / 2, w[2], h[2]}')
  [[ -n $geometry ]] && awk -v g="$geometry" 'BEGIN {
    split(g, v, " "); bx = v[1]; by = v[2]; bw = v[3]; bh = v[4]; cx = v[5]; cy = v[6]
    ex = cx - bw / 2; if (ex > v[7] - bw) ex = v[7] - bw; if (ex < 0) ex = 0
    ey = cy - bh / 2; if (ey > v[8] - bh) ey = v[8] - bh; if (ey < 0) ey = 0
    exit !(bx - ex <= 2 && ex - bx <= 2 && by - ey <= 2 && ey - by <= 2) }'
}

# The tray: trayer as the notification-area host, the docked icon, its menu.
window_count() { vesker_windows 2>/dev/null | wc -l; }
map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State/{print $NF}'; }
# The docked icon: our program's small window inside trayer's panel.
icon_center() {
  xwininfo -root -tree | awk '/"Vesker": \("vesker"/ && $0 !~ /x([4-9][0-9]|[0-9][0-9][0-9]+)\+/ {
      split($(NF), a, "+"); split($(NF-1), s, "[x+]"); print a[2] + int(s[1] / 2), a[3] + int(s[2] / 2); exit }'
}
wait_icon() {
  for _ in $(seq 60); do
    ICON=$(icon_center)
    [[ -n $ICON ]] && xwininfo -root -tree | grep -q '"panel"' && return 0
    sleep 0.1
  done
  return 1
}
menu() { # keys...: opens the icon's menu with a right click and types the keys
  xdotool mousemove $ICON click 3
  sleep 0.6
  xdotool key "$@"
  sleep 0.6
}
# menu_keys CAPTION [ITEM]: the keys that choose CAPTION in the icon's menu,
# or ITEM in CAPTION's submenu, counted from tray-menu.txt (the list the
# window tests hold against the menu): down from the top, or up from the
# bottom where that saves more than one key; separators are passed over by
# the menu itself, and Right opens a submenu at its first item.
menu_keys() {
  awk -v top="$1" -v item="${2:-}" '
    /^#/ || /^ *-$/ { next }
    /^  / { if (under == top) { n++; if (substr($0, 3) == item) at = n }; next }
    { count++; under = $0; n = 0; if ($0 == top) here = count }
    END {
      if (!here || (item != "" && !at)) exit 1
      keys = ""
      if (item == "" && count - here + 1 < here - 1) {
        for (i = here; i <= count; i++) keys = keys "Up "
      } else {
        for (i = 1; i <= here; i++) keys = keys "Down "
      }
      if (item != "") { keys = keys "Right "; for (i = 2; i <= at; i++) keys = keys "Down " }
      print keys "Return"
    }' "$(dirname "${BASH_SOURCE[0]}")/tray-menu.txt"
}
# menu_item CAPTION [ITEM]: chooses it in the icon's menu (through the
# script's own menu, which opens the menu and types the keys).
menu_item() {
  local keys
  keys=$(menu_keys "$@") || { fail "no menu item \"$*\" in tray-menu.txt"; return 1; }
  read -ra keys <<<"$keys"
  menu "${keys[@]}"
}
start_trayer() {
  trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 32 \
    --SetDockType false >/dev/null 2>&1 &
  TRAYER_PID=$!
  E2E_PIDS+=("$TRAYER_PID")
}

# Rows of a picture of the output box that hold navy words, each run of rows
# one line: "LINES FIRST-ROW LAST-ROW LAST-LINE-TOP".
text_lines() { # PNG
  /usr/bin/convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' '
    # x, y, then the red, green and blue of the pixel: navy ink is far bluer than red.
    NR > 1 && $5 - $3 > 60 && $5 > 80 { lit[$2] = 1; if ($2 > last) last = $2 }
    END {
      first = -1
      for (y = 0; y <= last; y++) if (y in lit) {
        if (!(y - 1 in lit)) { n++; top = y }
        if (first < 0) first = y
      }
      print n + 0, first, last, top }'
}

e2e_finish() {
  if ((E2E_FAILURES)); then echo "$E2E_FAILURES check(s) failed"; exit 1; fi
  echo "all checks passed"
}
