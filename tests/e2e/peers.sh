#!/usr/bin/env bash
# Other processes of the same user at a copy's one-copy name, on a real X
# server: no session bus is started by the program where there is none (the
# fork D-Bus makes for one kept the name it inherited); a process that holds
# the name and never answers is taken over after a short wait, with a
# message, and a start waiting for it ends at once on SIGTERM; clients that
# connect and never write neither freeze the window nor keep a later start out.
# Usage: peers.sh VESKER COPY-PEER CLIP-FAULT
VESKER_BIN=$1
COPY_PEER=$2
CLIP_FAULT=$3
source "$(dirname "$0")/lib.sh"

# wait_for FILE TEXT SECONDS: until FILE has a line containing TEXT.
wait_for() {
  local deadline=$((SECONDS + $3))
  while ((SECONDS <= deadline)); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
# ended PID SECONDS: whether PID ends within SECONDS.
ended() {
  local deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}
# hold NAME FOLDER: copy-peer holds the name of FOLDER's settings file; sets HOLDER_PID.
hold() {
  mkdir -p "$2"
  "$COPY_PEER" hold "$2/vesker.ini" >"$E2E_TMP/$1.out" 2>&1 &
  HOLDER_PID=$!
  E2E_PIDS+=($HOLDER_PID)
  wait_for "$E2E_TMP/$1.out" held 10 || fail "$1: copy-peer did not take the name"
}
# later_start FOLDER [ARGS]: starts the folder's copy again; its exit status.
later_start() {
  local folder=$1
  shift
  (cd "$folder" && timeout 30 ./vesker "$@" >"$folder/later.log" 2>&1)
}

start_xvfb

# Where the desktop gives no session bus, D-Bus would start one: it runs
# dbus-launch from a fork of the program, here one of our own that leaves a mark.
mkdir -p "$E2E_TMP/bin"
printf '#!/bin/sh\ntouch "%s"\nexit 1\n' "$E2E_TMP/dbus-launched" >"$E2E_TMP/bin/dbus-launch"
chmod +x "$E2E_TMP/bin/dbus-launch"
a=$E2E_TMP/a
PATH=$E2E_TMP/bin:$PATH start_vesker "$a"
if [[ -x /usr/bin/dbus-launch ]]; then
  # D-Bus runs that one first, which would start a real bus: count them.
  echo "note /usr/bin/dbus-launch is installed: the fork is looked for as its bus"
  pgrep -u "$(id -u)" -f "dbus-daemon.*--session" -P 1 >/dev/null &&
    fail "no session bus started" || echo "ok   no session bus started"
else
  [[ -e $E2E_TMP/dbus-launched ]] && fail "no session bus started by the program (dbus-launch ran)" ||
    echo "ok   no session bus started by the program"
fi
check "no process forked from the program" "" "$(pgrep -P "$VESKER_PID")"
stop_vesker
check "it ends cleanly" 0 "$VESKER_RC"

# A process that holds the name and never answers: the start waits a short
# while, says so, and runs as the one copy; a later start then finds it.
b=$E2E_TMP/b
hold b "$b"
start_vesker "$b"
wait_for "$E2E_TMP/b.out" asked 1 && echo "ok   the start asked the holder" ||
  fail "the start asked the holder"
grep -qF "Vesker seems to be running with the settings file $b/vesker.ini, but it does not answer" "$b/log" &&
  echo "ok   the silent holder is said" || fail "the silent holder is said: $(cat "$b/log")"
check "one window" 1 "$(window_count)"
later_start "$b"
check "a later start hands over to the copy that took the name" 0 "$?"
check "still one window" 1 "$(window_count)"
stop_vesker
check "that copy ends cleanly" 0 "$VESKER_RC"
kill "$HOLDER_PID"

# SIGTERM while a start waits for a holder's answer ends it at once.
c=$E2E_TMP/c
hold c "$c"
cp "$VESKER_BIN" "$c/vesker"
(cd "$c" && exec ./vesker >"$c/log" 2>&1) &
waiting=$!
E2E_PIDS+=($waiting)
wait_for "$E2E_TMP/c.out" asked 20 || fail "the start asked the holder"
kill -TERM "$waiting"
ended "$waiting" 10 && echo "ok   a start waiting for an answer ends on SIGTERM" ||
  fail "a start waiting for an answer ends on SIGTERM"
wait "$waiting" 2>/dev/null
check "and ends with status 0" 0 "$?"
check "and showed no window" 0 "$(window_count)"
kill "$HOLDER_PID"

# Clients that connect and never write: the window answers all the while
# (pings, none a second late), and a later start is still answered.
d=$E2E_TMP/d
start_vesker "$d"
wid=$(main_window)
"$COPY_PEER" idle "$d/vesker.ini" 100 8 >"$E2E_TMP/idle.out" 2>&1 &
idle=$!
E2E_PIDS+=($idle)
"$CLIP_FAULT" ping "$wid" 6 >"$E2E_TMP/ping.out" 2>&1
stalls=$(awk '/^pings/ {print $6}' "$E2E_TMP/ping.out")
echo "note with 100 silent clients: $(cat "$E2E_TMP/ping.out")"
check "the window never stalls beside silent clients" 0 "${stalls:-none}"
later_start "$d"
check "a later start is answered beside them" 0 "$?"
check "one window beside them" 1 "$(window_count)"
wait "$idle"
echo "note $(cat "$E2E_TMP/idle.out")"
stop_vesker
check "it ends cleanly" 0 "$VESKER_RC"

e2e_finish
