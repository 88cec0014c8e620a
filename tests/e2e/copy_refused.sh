#!/usr/bin/env bash
# A copy to the clipboard that does not take is reported, never silent. The X
# server ignores a copy stamped earlier than the clipboard's last change; here
# another program (clip-fault retake) offers a number and takes the clipboard
# back every millisecond, so the program's copy of its words is refused. Its
# number turns to another and back every 100 ms: each is new, and copied, so
# a copy that takes after all (made within the millisecond of the other's
# last take) is followed by more. It answers each request 3 ms late, so the
# clipboard changes during every read: the same number read twice in a row
# is taken all the same. The failed copy is reported as "Cannot open
# clipboard" in the error box, and the output box keeps its previous words.
# Once that program is gone, copies work.
VESKER_BIN=$1
CLIP_FAULT=$2
source "$(dirname "$0")/lib.sh"
start_xvfb

mkdir -p "$E2E_TMP/c"
printf '[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n' >"$E2E_TMP/c/vesker.ini"
start_vesker "$E2E_TMP/c"
copy 5
wait_clip Lima 6 || fail "the first copy: $(clip)"

"$CLIP_FAULT" retake 77 8 78 3 >"$E2E_TMP/retake.out" 2>"$E2E_TMP/retake.log" &
RETAKE_PID=$!
E2E_PIDS+=($RETAKE_PID)
box=""
for _ in $(seq 160); do
  box=$(vesker_boxes --onlyvisible | tail -n1)
  [[ -n $box ]] && break
  sleep 0.05
done
check "a refused copy opens the error box" yes "$([[ -n $box ]] && echo yes)"
# In Indonesian 77 and 78 spell without fault: the only error here is the copy's.
[[ -n $box && -n ${COPY_REFUSED_SHOT:-} ]] && import -window root "$COPY_REFUSED_SHOT"
[[ -n $box ]] && xdotool key --window "$box" Return
wait "$RETAKE_PID"
# A copy made within the millisecond of the other program's last take is
# stamped no earlier than it and does take, for a moment: the watcher reacts
# to the change at once, so that happens now and then; it is not counted.
echo "     the other program lost the clipboard $(sed -n 's/^lost //p' "$E2E_TMP/retake.out") time(s)"
grep -q "Cannot set X11 selection owner" "$E2E_TMP/c/log" || echo "     (Qt gave no warning this time)"

# The other program is gone: the next copy takes again.
copy 8
wait_clip Delapan 6 || fail "a copy after the other program left: $(clip)"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"
e2e_finish
