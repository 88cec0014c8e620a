#!/usr/bin/env bash
# How the program ends besides SIGTERM and SIGINT (watcher.sh): a hangup, the
# desktop session ending through its session manager (session-end plays it),
# and the X server going away. Each end saves the settings as they are then:
# the language chosen while running, the position from the file.
VESKER_BIN=$1
SESSION_END=$2
source "$(dirname "$0")/lib.sh"
start_xvfb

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

# wait_end: until the program has ended; sets VESKER_RC.
wait_end() {
  for _ in $(seq 200); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$VESKER_PID" 2>/dev/null; then VESKER_RC=running; return; fi
  wait "$VESKER_PID" 2>/dev/null
  VESKER_RC=$?
}

saved() { # NAME FOLDER
  check "$1 saves the language chosen" "Language=English" "$(grep -a Language "$2/vesker.ini" | tr -d '\r')"
  check "$1 saves the position" "ZTop=120 ZLeft=300" "$(grep -a '^Z' "$2/vesker.ini" | tr -d '\r' | paste -sd' ')"
  if grep -q Sanitizer "$2/log"; then fail "$1: sanitizer report"; cat "$2/log"; fi
  if ((E2E_FAILURES)); then ls -la "$2"; cat -A "$2/vesker.ini" "$2/log"; fi
}

# A hangup (the terminal or the login session closing).
prepare "$E2E_TMP/hup"
start_vesker "$E2E_TMP/hup"
to_english hangup
kill -HUP "$VESKER_PID"
wait_end
check "hangup ends cleanly" 0 "$VESKER_RC"
saved hangup "$E2E_TMP/hup"

# The session manager ends the session: a save with shutdown, then die.
"$SESSION_END" "$E2E_TMP/end-now" >"$E2E_TMP/session.out" 2>"$E2E_TMP/session.log" &
E2E_PIDS+=($!)
for _ in $(seq 100); do grep -q '^SESSION_MANAGER=' "$E2E_TMP/session.out" && break; sleep 0.05; done
export SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$E2E_TMP/session.out")
prepare "$E2E_TMP/session"
start_vesker "$E2E_TMP/session"
unset SESSION_MANAGER
for _ in $(seq 100); do grep -q registered "$E2E_TMP/session.out" && break; sleep 0.05; done
check "joins the session" registered "$(grep -o registered "$E2E_TMP/session.out")"
to_english "session end"
touch "$E2E_TMP/end-now"
wait_end
check "session end: saved when asked, then ended" "saved closed" "$(grep -E '^(saved|closed)$' "$E2E_TMP/session.out" | paste -sd' ')"
check "session end ends cleanly" 0 "$VESKER_RC"
saved "session end" "$E2E_TMP/session"

# The X server goes away (last: nothing runs on it afterwards). Qt ends the
# program from inside; the settings are saved on the way out.
prepare "$E2E_TMP/x"
start_vesker "$E2E_TMP/x"
to_english "X server gone"
kill "$XVFB_PID"
wait_end
echo "     X server gone: exit status $VESKER_RC"
[[ $VESKER_RC == running ]] && fail "still running after the X server went away"
saved "X server gone" "$E2E_TMP/x"

e2e_finish
