#!/usr/bin/env bash
# Clipboard owners that do not play fair, each taking the clipboard from the
# program's own words: one that never answers (stall), one that takes the
# clipboard back every millisecond (retake) and one that offers 60,000
# formats (targets). For each: the window's longest answer to _NET_WM_PING
# over 3 s (clip-fault ping; the event loop answers it), then how long
# SIGTERM takes to end the program.
# Usage: bench/clipboard/hostile-owners.sh VESKER CLIP-FAULT
VESKER_BIN=$1 CLIP_FAULT=$2
source "$(dirname "$0")/lib.sh"
start_xvfb
# owner_on N OWNER...: a fresh copy of the program with its words on the
# clipboard, then the owner takes it; sets OWNER_PID.
owner_on() {
  local n=$1
  shift
  start_vesker "$E2E_TMP/v$n"
  WID=$(main_window)
  copy "5"
  wait_clip "Lima" 6 || echo "  (no words before the owner came: $(clip))"
  "$CLIP_FAULT" "$@" >"$E2E_TMP/owner$n.out" 2>/dev/null &
  OWNER_PID=$!
  E2E_PIDS+=($OWNER_PID)
  for _ in $(seq 100); do grep -q owner "$E2E_TMP/owner$n.out" && break; sleep 0.05; done
}
owner_off() {
  kill "$OWNER_PID" 2>/dev/null
  wait "$OWNER_PID" 2>/dev/null
}
n=0
for owner in "stall" "retake 77 30" "targets 60000 5151"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  owner_on "a$n" $owner
  ping=$("$CLIP_FAULT" ping "$WID" 3 2>/dev/null | awk '{print $4}')
  stop_vesker
  owner_off
  # The end asked for 0.3 s after the owner came, while it holds things up.
  # shellcheck disable=SC2086
  owner_on "b$n" $owner
  sleep 0.3
  term_ms
  owner_off
  printf '%-8s longest answer %6s ms   SIGTERM to the end %5d ms\n' "${owner%% *}" "$ping" "$ms"
done
