#!/usr/bin/env bash
# Every end signal ends the program, whatever box is open and at whatever
# stage: the start-up error box (a bad ZTop), and the end's own save refused
# (a read-only settings file, a full disk, a file size limit). Ended by a
# signal or by the session, a refused save is told on standard error with its
# reason and no box waits; ended by the user (the close area), the box shows,
# and a signal still ends it.
VESKER_BIN=$1
SESSION_END=$2
source "$(dirname "$0")/lib.sh"
start_xvfb

# launch FOLDER SETTINGS: runs a copy from FOLDER with that settings text; sets VESKER_PID.
launch() {
  mkdir -p "$1"
  printf '%b' "$2" >"$1/vesker.ini"
  cp "$VESKER_BIN" "$1/vesker"
  (cd "$1" && exec ./vesker >"$1/log" 2>&1) &
  VESKER_PID=$!
  E2E_PIDS+=($VESKER_PID)
}

# wait_window: until the main window is viewable; prints its id.
wait_window() { wait_main_window 10 --onlyvisible; }
# wait_box: until a box of the program's (titled "Vesker") is viewable.
wait_box() {
  for _ in $(seq 200); do
    [[ -n $(vesker_boxes --onlyvisible) ]] && return 0
    sleep 0.05
  done
  return 1
}

# ended_within SECONDS: whether the program ended by then; sets VESKER_RC.
ended_within() {
  for _ in $(seq $(($1 * 20))); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$VESKER_PID" 2>/dev/null; then
    VESKER_RC=running
    kill -KILL "$VESKER_PID" 2>/dev/null
    wait "$VESKER_PID" 2>/dev/null
    return 1
  fi
  wait "$VESKER_PID" 2>/dev/null
  VESKER_RC=$?
}

good='[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=120\r\nZLeft=300\r\n'

# 1. The start-up error box is open when the signal comes.
for sig in TERM INT HUP; do
  dir=$E2E_TMP/startup-$sig
  launch "$dir" '[Form]\r\nZTop=12x\r\n'
  wait_box >/dev/null || fail "start-up box ($sig): no box"
  kill -"$sig" "$VESKER_PID"
  ended_within 5
  check "start-up box: SIG$sig ends the program" 0 "$VESKER_RC"
done

# 2. Ended by a signal, the save refused: said on standard error, no box.
dir=$E2E_TMP/readonly-signal
launch "$dir" "$good"
chmod 0444 "$dir/vesker.ini"
wait_window >/dev/null || fail "read-only: no window"
kill -TERM "$VESKER_PID"
ended_within 5
check "read-only, SIGTERM: ends, status 1" 1 "$VESKER_RC"
check "read-only, SIGTERM: the reason on standard error" \
  "vesker: Unable to write to $dir/vesker.ini: the file is read-only" "$(grep -a '^vesker:' "$dir/log")"
check "read-only, SIGTERM: file kept" "$(printf '%b' "$good")" "$(cat "$dir/vesker.ini")"

# 3. The session ends, the save refused: the same.
"$SESSION_END" "$E2E_TMP/end-now" >"$E2E_TMP/session.out" 2>"$E2E_TMP/session.log" &
E2E_PIDS+=($!)
for _ in $(seq 100); do grep -q '^SESSION_MANAGER=' "$E2E_TMP/session.out" && break; sleep 0.05; done
export SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$E2E_TMP/session.out")
dir=$E2E_TMP/readonly-session
launch "$dir" "$good"
chmod 0444 "$dir/vesker.ini"
unset SESSION_MANAGER
wait_window >/dev/null || fail "session: no window"
for _ in $(seq 100); do grep -q registered "$E2E_TMP/session.out" && break; sleep 0.05; done
touch "$E2E_TMP/end-now"
ended_within 10
check "read-only, session end: ends, status 1" 1 "$VESKER_RC"
check "read-only, session end: the reason on standard error" \
  "vesker: Unable to write to $dir/vesker.ini: the file is read-only" "$(grep -a '^vesker:' "$dir/log")"

# 4. The user ends it, the save refused: the box shows; a signal then ends it.
for sig in TERM INT; do
  dir=$E2E_TMP/readonly-user-$sig
  launch "$dir" "$good"
  chmod 0444 "$dir/vesker.ini"
  wid=$(wait_window) || fail "user end: no window"
  xdotool mousemove --window "$wid" 380 20 click 1 # the close area
  wait_box >/dev/null || fail "user end ($sig): no box"
  sleep 1
  check "user end: the box waits" yes "$(kill -0 "$VESKER_PID" 2>/dev/null && echo yes)"
  kill -"$sig" "$VESKER_PID"
  ended_within 5
  check "user end's box: SIG$sig ends the program" 0 "$VESKER_RC"
  check "user end: nothing on standard error" "" "$(grep -a '^vesker:' "$dir/log")"
done

# 5. A full disk: the settings file is a link into a small file system that
# is full (a tmpfs mount; skipped where mounting is not allowed).
full=$E2E_TMP/full
mkdir -p "$full"
if mount -t tmpfs -o size=256k tmpfs "$full" 2>/dev/null; then
  trap 'umount "$full" 2>/dev/null; e2e_cleanup' EXIT
  for how in signal user; do
    dir=$E2E_TMP/full-$how
    launch "$dir" "$good"
    printf '%b' "$good" >"$full/$how.ini"
    ln -sf "$full/$how.ini" "$dir/vesker.ini"
    wid=$(wait_window) || fail "full disk: no window"
    dd if=/dev/zero of="$full/filler-$how" bs=4k 2>/dev/null
    if [[ $how == signal ]]; then
      kill -TERM "$VESKER_PID"
      ended_within 5
      check "full disk, SIGTERM: ends, status 1" 1 "$VESKER_RC"
      check "full disk, SIGTERM: the reason on standard error" \
        "vesker: Unable to write to $dir/vesker.ini: No space left on device" "$(grep -a '^vesker:' "$dir/log")"
    else
      xdotool mousemove --window "$wid" 380 20 click 1
      wait_box >/dev/null || fail "full disk, user end: no box"
      kill -TERM "$VESKER_PID"
      ended_within 5
      check "full disk, user end's box: SIGTERM ends the program" 0 "$VESKER_RC"
    fi
    check "full disk ($how): file kept" "$(printf '%b' "$good")" "$(cat "$full/$how.ini")"
    check "full disk ($how): nothing left beside it" "filler-$how $how.ini" "$(LC_ALL=C ls "$full" | grep -e "^$how" -e "filler-$how" | paste -sd' ')"
    rm -f "$full/filler-$how"
  done
else
  echo "skip full disk: cannot mount a small tmpfs here (needs root and a system that allows mounts)"
fi

# 6. A file size limit (ulimit -f) below the settings file's size: the save
# is refused as on a full disk, with no temporary file left, and the program
# ends by itself rather than by SIGXFSZ.
dir=$E2E_TMP/size-limit
big="$good; $(printf '%*s' 20000 '' | tr ' ' x)\r\n"
mkdir -p "$dir"
printf '%b' "$big" >"$dir/vesker.ini"
cp "$VESKER_BIN" "$dir/vesker"
(cd "$dir" && ulimit -f 8 && exec ./vesker >"$dir/log" 2>&1) &
VESKER_PID=$!
E2E_PIDS+=($VESKER_PID)
wait_window >/dev/null || fail "size limit: no window"
kill -TERM "$VESKER_PID"
ended_within 5
check "size limit, SIGTERM: ends, status 1" 1 "$VESKER_RC"
check "size limit, SIGTERM: the reason on standard error" \
  "vesker: Unable to write to $dir/vesker.ini: File too large" "$(grep -a '^vesker:' "$dir/log")"
check "size limit: file kept" "$(printf '%b' "$big")" "$(cat "$dir/vesker.ini")"
check "size limit: no temporary file left" "log vesker vesker.ini" "$(LC_ALL=C ls -A "$dir" | paste -sd' ')"

# 7. Root runs a copy in another user's folder, where that user has made the
# settings file a link to a place of root's (a stand-in for profile.d): the
# settings are read, the save at the end is refused with its reason, and
# nothing is made where the link points.
if [[ $(id -u) == 0 ]] && getent passwd nobody >/dev/null; then
  dir=$E2E_TMP/other-user
  mkdir -p "$dir" "$E2E_TMP/profile.d"
  cp "$VESKER_BIN" "$dir/vesker"
  ln -s ../profile.d/vesker.sh "$dir/vesker.ini"
  chown -h nobody: "$dir" "$dir/vesker.ini"
  (cd "$dir" && exec ./vesker >"$dir/log" 2>&1) &
  VESKER_PID=$!
  E2E_PIDS+=($VESKER_PID)
  wait_window >/dev/null || fail "other user's link: no window"
  kill -TERM "$VESKER_PID"
  ended_within 5
  check "other user's link, SIGTERM: ends, status 1" 1 "$VESKER_RC"
  check "other user's link: the reason on standard error" \
    "vesker: Unable to write to $dir/vesker.ini: the link $dir/vesker.ini belongs to another user" \
    "$(grep -a '^vesker:' "$dir/log")"
  check "other user's link: nothing made where it points" "" "$(ls -A "$E2E_TMP/profile.d")"
else
  echo "skip other user's link: needs root and the user nobody"
fi

if grep -l Sanitizer "$E2E_TMP"/*/log; then fail "sanitizer report"; fi
if ((E2E_FAILURES)); then for f in "$E2E_TMP"/*/log; do echo "== $f"; cat "$f"; done; fi
e2e_finish
