# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT
#
# What the Windows package tests share. Source it; needs Xvfb, xclip, xdotool
# and Wine (scripts/wine-run).
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

wineserver_bin() {
  local w
  for w in wineserver /usr/lib/wine/wineserver; do
    command -v "$w" >/dev/null 2>&1 && { command -v "$w"; return; }
  done
  echo /usr/lib/wine/wineserver
}

# Waits for every program of Wine prefix $1 to end (stop_wine: ends them).
wait_wine() { WINEPREFIX=$1 "$(wineserver_bin)" -w; }
stop_wine() { WINEPREFIX=$1 "$(wineserver_bin)" -k 2>/dev/null || true; }

# start_window PREFIX PROGRAM LOG: starts PROGRAM (vesker.exe: a path Wine
# understands) under Wine in PREFIX, on a virtual display of its own (DISPLAY
# then names it), and waits for its window; the status is 1 when none came up.
# stop_window PREFIX ends every program of the prefix, without saving, and the
# display.
# start_display: the virtual display alone (DISPLAY names it), for a program
# started by hand; stop_window ends it too.
window_xvfb=
start_display() {
  local display
  display=$(mktemp)
  Xvfb -displayfd 3 -screen 0 800x400x24 -nolisten tcp 3>"$display" >/dev/null 2>&1 &
  window_xvfb=$!
  for _ in $(seq 100); do [[ -s $display ]] && break; sleep 0.05; done
  export DISPLAY=:$(head -n1 "$display")
  rm -f "$display"
}
start_window() {
  local prefix=$1 program=$2 log=$3
  start_display
  VESKER_WINE_DISPLAY=1 bash "$repo/scripts/wine-run" "$prefix" "$program" >"$log" 2>&1 &
  # The window titled exactly "Vesker" (as tests/e2e/lib.sh's main_window finds it).
  for _ in $(seq 300); do xdotool search --onlyvisible --name '^Vesker$' >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
stop_window() {
  stop_wine "$1"
  if [[ -n $window_xvfb ]]; then
    kill "$window_xvfb" 2>/dev/null || true
    wait "$window_xvfb" 2>/dev/null || true
  fi
  window_xvfb=
  unset DISPLAY
}

# copied_words AMOUNT: copies AMOUNT on the display of start_window as an X
# program would and prints what the clipboard holds once it changed (Wine
# bridges the two clipboards).
copied_words() {
  local amount=$1 words=
  printf '%s' "$amount" | xclip -selection clipboard -i >/dev/null 2>&1
  for _ in $(seq 50); do
    sleep 0.2
    # xclip -o may hang while Wine changes the clipboard: a timeout, and again.
    words=$(timeout 5 xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true)
    [[ -n $words && $words != "$amount" ]] && break
  done
  echo "$words"
}
