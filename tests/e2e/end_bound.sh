#!/usr/bin/env bash
# An end that has begun comes, whatever the program waits for: the display
# stops answering during the end (beside a clipboard manager that is asked to
# keep the words), or goes away during it. The settings are saved first; the
# process ends a few seconds later at the latest, saying so.
# Usage: end_bound.sh VESKER CLIP-FAULT
VESKER_BIN=$1
CLIP_FAULT=$2
source "$(dirname "$0")/lib.sh"

# prepare FOLDER: Indonesian at (300, 120).
prepare() {
  mkdir -p "$1"
  printf '[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=120\r\nZLeft=300\r\n' >"$1/vesker.ini"
}
# to_english NAME: clicks the English hot area; copied numbers then come back in English.
to_english() {
  local wid
  wid=$(main_window)
  for _ in $(seq 100); do xwininfo -id "$wid" | grep -q IsViewable && break; sleep 0.05; done
  xdotool mousemove --window "$wid" 300 20 click 1
  copy "5"
  wait_clip "Five" 6 || fail "$1: English was not chosen: $(clip)"
}
# ends_within SECONDS: whether the program ends by then; sets VESKER_RC.
ends_within() {
  local deadline=$((SECONDS + $1))
  while ((SECONDS <= deadline)); do
    if ! kill -0 "$VESKER_PID" 2>/dev/null; then
      wait "$VESKER_PID" 2>/dev/null
      VESKER_RC=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}
saved() { # NAME FOLDER
  check "$1: the language chosen is saved" "Language=English" "$(grep -a Language "$2/vesker.ini" | tr -d '\r')"
}

# The display stops answering (stopped) while the program ends, its words on
# the clipboard and a clipboard manager there to be asked to keep them.
start_xvfb
"$CLIP_FAULT" manager silent >"$E2E_TMP/manager.out" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do grep -q manager "$E2E_TMP/manager.out" && break; sleep 0.05; done
a=$E2E_TMP/a
prepare "$a"
start_vesker "$a"
to_english "display stopped"
kill -STOP "$XVFB_PID"
kill -TERM "$VESKER_PID"
if ends_within 20; then
  echo "ok   the display stopped during the end: the program ends all the same (status $VESKER_RC)"
  grep -qF "the end did not come within 4 s" "$a/log" && echo "ok   and says why" ||
    fail "and says why: $(cat "$a/log")"
else
  fail "the display stopped during the end: the program ends all the same"
fi
kill -CONT "$XVFB_PID"
saved "display stopped" "$a"
ends_within 10 || kill -KILL "$VESKER_PID"

# The display goes away during the end.
kill "$XVFB_PID"
start_xvfb
b=$E2E_TMP/b
prepare "$b"
start_vesker "$b"
to_english "display gone"
kill -TERM "$VESKER_PID"
kill -KILL "$XVFB_PID"
ends_within 20 && echo "ok   the display gone during the end: the program ends (status $VESKER_RC)" ||
  fail "the display gone during the end: the program ends"
saved "display gone" "$b"
ends_within 10 || kill -KILL "$VESKER_PID"

e2e_finish
