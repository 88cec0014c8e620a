#!/usr/bin/env bash
# Clipboard owners that stall, exit during a read or change the content 100
# times a second, a picture only, no owner at all and a 64 MiB text, against
# the program on a real X server. The window's responsiveness is measured from
# outside: clip-fault ping sends _NET_WM_PING, which the window answers from
# its event loop; an answer that takes a second or more is a stall.
#
# CLIPBOARD_FAULTS_CPU_SECONDS sets how long the CPU use with the 64 MiB and
# with a short text is measured (10 s by default; 60 s for the figures).
VESKER_BIN=$1
CLIP_FAULT=$2
source "$(dirname "$0")/lib.sh"
cpu_seconds=${CLIPBOARD_FAULTS_CPU_SECONDS:-10}
start_xvfb

# wait_line FILE TEXT SECONDS: until FILE has a line containing TEXT.
wait_line() {
  local deadline=$((SECONDS + $3))
  while ((SECONDS <= deadline)); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

# owner NAME MODE ARGS...: starts clip-fault as the clipboard's owner; sets OWNER_PID.
owner() {
  local name=$1
  shift
  "$CLIP_FAULT" "$@" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.log" &
  OWNER_PID=$!
  E2E_PIDS+=($OWNER_PID)
  wait_line "$E2E_TMP/$name.out" owner 5 || fail "$name did not take the clipboard"
}

# probe NAME SECONDS: measures the window's answers in the background.
probe() {
  "$CLIP_FAULT" ping "$wid" "$2" >"$E2E_TMP/$1.probe" 2>"$E2E_TMP/$1.stalls" &
  PROBE_PID=$!
  E2E_PIDS+=($PROBE_PID)
}

# probe_wait NAME: waits for the probe to finish.
probe_wait() {
  wait "$PROBE_PID" && grep -q '^pings' "$E2E_TMP/$1.probe" ||
    fail "probe $1: $(cat "$E2E_TMP/$1.probe" "$E2E_TMP/$1.stalls")"
}
# probe_result NAME FIELD: pings, longest_ms or stalls of a finished probe.
probe_result() {
  awk -v f="$2" '{for (i = 1; i < NF; i += 2) if ($i == f) print $(i + 1)}' "$E2E_TMP/$1.probe"
}

requests() { grep -c '^request' "$E2E_TMP/$1.log"; }
alive() { if kill -0 "$VESKER_PID" 2>/dev/null; then echo yes; else echo no; fi; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$VESKER_PID/stat"; }
seconds() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}'; }
# Text transfers xclip -verbose has made: it counts the requests it has served.
transfers() { awk '/Waiting for selection request number/ {n = $NF} END {print n - 1}' "$1"; }

start_vesker "$E2E_TMP/a"
wid=$(main_window)
copy "hello"
sleep 1.7

# A stalled owner never holds up the window: the reader waits a quarter of a
# second for its answer, off the window's thread, tries twice more 1.5 s apart,
# then waits for the clipboard to change. A second stalled owner is the same.
probe stalled 16.5
sleep 0.3
owner stall-a stall
pid_a=$OWNER_PID
sleep 8
owner stall-b stall
pid_b=$OWNER_PID
probe_wait stalled
stalls=$(probe_result stalled stalls)
longest=$(probe_result stalled longest_ms)
echo "     longest freeze with a stalled owner: $(awk -v ms="$longest" 'BEGIN {printf "%.2f", ms / 1000}') s ($stalls stalls for two owners)"
sed 's/^/     /' "$E2E_TMP/stalled.stalls"
check "first stalled owner asked three times in 8 s" 3 "$(requests stall-a)"
check "second stalled owner asked three times" 3 "$(requests stall-b)"
check "no stall with stalled owners" 0 "$stalls"
if ((longest < 250)); then echo "ok   the window answers within 250 ms"; else fail "longest answer $longest ms"; fi
kill -0 "$pid_a" 2>/dev/null && fail "first owner did not see the clipboard taken"
kill "$pid_b"

# No owner at all (the last one has gone).
probe no-owner 3.5
probe_wait no-owner
check "no owner: no stall" 0 "$(probe_result no-owner stalls)"
check "no owner: still running" yes "$(alive)"

# The owner answers for the formats, then exits while the text is being read:
# the reader waits out its quarter of a second, the window not at all, and
# the next copy is spelled.
probe exit-read 8
sleep 0.3
owner exit-read exit-on-read 4242
wait_line "$E2E_TMP/exit-read.log" "exiting during the read" 5 || fail "owner was not read"
probe_wait exit-read
stalls=$(probe_result exit-read stalls)
echo "     owner exiting during the read: longest freeze $(probe_result exit-read longest_ms) ms"
check "owner exiting: no stall" 0 "$stalls"
copy "77"
wait_clip "Tujuh Puluh Tujuh" 4 || fail "copy after the owner exited: $(clip)"

# 60,000 offered formats, the text ones last: only the first few hundred are
# looked at, so the text is not found and not asked for, and nothing waits.
probe targets 4
owner targets targets 60000 5151
probe_wait targets
check "60,000 formats: no stall" 0 "$(probe_result targets stalls)"
check "60,000 formats: only the list asked for" "request TARGETS" "$(sort -u "$E2E_TMP/targets.log")"
kill "$OWNER_PID" 2>/dev/null

# A text sent in pieces of a few bytes (the incremental transfer): a number is
# put together and spelled whole; a long one is seen to be long and left
# alone, never spelled from its first pieces ("1,23" alone would be 123).
owner pieces-short pieces "1,250,000" 3
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 4 &&
  echo "ok   a number sent in small pieces is spelled whole" || fail "a number in pieces: $(clip)"
owner pieces-long pieces "1,234,567,890,123,456" 4
sleep 2
check "a long number sent in small pieces stays as it is" "1,234,567,890,123,456" "$(clip)"
kill "$OWNER_PID" 2>/dev/null

# A picture only: nothing to read as text, the picture stays.
/usr/bin/convert -size 8x8 xc:red "png:$E2E_TMP/red.png"
xclip -selection clipboard -t image/png -i "$E2E_TMP/red.png"
probe picture 3.5
probe_wait picture
check "picture: no stall" 0 "$(probe_result picture stalls)"
if timeout 5 xclip -selection clipboard -o -t image/png | cmp -s - "$E2E_TMP/red.png"; then
  echo "ok   picture left on the clipboard"
else
  fail "picture replaced: $(timeout 5 xclip -selection clipboard -o -t TARGETS | tr '\n' ' ')"
fi
check "picture: still running" yes "$(alive)"

# 100 changes a second for 5 s (numbers, words, long and empty texts), then a
# last number: it is the one spelled.
probe flood 9
owner flood flood 100 5 987654
for _ in $(seq 200); do kill -0 "$OWNER_PID" 2>/dev/null || break; sleep 0.05; done
wait_clip "Sembilan Ratus Delapan Puluh Tujuh Ribu Enam Ratus Lima Puluh Empat" 4 ||
  fail "latest number after the flood: $(clip)"
probe_wait flood
check "flood: no stall" 0 "$(probe_result flood stalls)"
sed 's/^/     /' "$E2E_TMP/flood.log"
check "flood: still running" yes "$(alive)"

# cpu_over NAME FILE: puts FILE on the clipboard through xclip, waits for the
# program's one read, then measures its CPU time over cpu_seconds; sets
# CPU_READ (the read) and CPU_IDLE (the measurement), in clock ticks.
cpu_over() {
  local log=$E2E_TMP/$1.xclip before
  before=$(cpu_ticks)
  xclip -selection clipboard -i -verbose <"$2" 2>"$log" &
  local xclip_pid=$!
  E2E_PIDS+=($xclip_pid)
  wait_line "$log" "request number 2" 30 || fail "$1 was not read"
  sleep 0.5
  local start
  start=$(cpu_ticks)
  CPU_READ=$((start - before))
  sleep "$cpu_seconds"
  CPU_IDLE=$(($(cpu_ticks) - start))
  # Read once, not at every tick; a loaded machine may make the watcher read
  # it a second time (a read that the text's own arrival overtook), which
  # costs the user nothing: more than that would be a read at every tick.
  local times
  times=$(transfers "$log")
  if ((times >= 1 && times <= 2)); then
    echo "ok   $1 transferred $times time(s) in $cpu_seconds s, not at every tick"
  else
    fail "$1 transferred $times times in $cpu_seconds s"
  fi
  kill "$xclip_pid"
}

yes 'lorem ipsum dolor sit amet' | head -c 64M >"$E2E_TMP/big.txt"
printf 'lorem ipsum' >"$E2E_TMP/short.txt"
cpu_over "64 MiB text" "$E2E_TMP/big.txt"
big_read=$CPU_READ big_idle=$CPU_IDLE
cpu_over "short text" "$E2E_TMP/short.txt"
echo "     CPU over $cpu_seconds s: 64 MiB $(seconds "$big_idle") s, short $(seconds "$CPU_IDLE") s" \
  "(the one read: 64 MiB $(seconds "$big_read") s, short $(seconds "$CPU_READ") s)"
echo "     peak memory $(awk '/VmHWM/ {print $2, $3}' "/proc/$VESKER_PID/status")"

# After all that the window still takes typing, and the words reach the clipboard.
# A copy of words refused during the faults (the flood takes the clipboard at
# every change) is reported in the error box: the user closes it first.
for w in $(vesker_boxes --onlyvisible); do
  echo "     an error box was open (a refused copy); closed"
  xdotool key --window "$w" Return
  sleep 0.5
done
xdotool mousemove --window "$wid" 200 70 click 1
xdotool key ctrl+a
xdotool type --delay 50 123
wait_clip "Seratus Dua Puluh Tiga" 4 || fail "typing after the faults: $(clip)"

stop_vesker
check "ends cleanly" 0 "$VESKER_RC"
if grep -q 'Sanitizer' "$E2E_TMP/a/log"; then fail "sanitizer report"; cat "$E2E_TMP/a/log"; fi

# Ending beside a clipboard manager: one that answers keeps the words after
# the program has gone; one that never answers costs at most half a second.
# Either way the program ends within a second of SIGTERM, not Qt's 5 s.
for mode in answer silent; do
  "$CLIP_FAULT" manager "$mode" >"$E2E_TMP/manager-$mode.out" 2>"$E2E_TMP/manager-$mode.log" &
  manager_pid=$!
  E2E_PIDS+=($manager_pid)
  wait_line "$E2E_TMP/manager-$mode.out" manager 5 || fail "the $mode manager did not start"
  start_vesker "$E2E_TMP/m-$mode"
  copy "8"
  wait_clip "Delapan" 4 || fail "$mode manager: the words: $(clip)"
  start=$(date +%s%N)
  stop_vesker
  ms=$((($(date +%s%N) - start) / 1000000))
  echo "     SIGTERM to the end beside a manager that does ($mode): $ms ms"
  # A second is the goal (bench/clipboard/ measures it); 2 s leaves room for a loaded machine.
  if ((ms < 2000)); then echo "ok   $mode manager: ends in time"; else fail "$mode manager: ended after $ms ms"; fi
  check "$mode manager: ends cleanly" 0 "$VESKER_RC"
  if [[ $mode == answer ]]; then
    check "the manager was given the words" "saved Delapan" "$(grep -m1 saved "$E2E_TMP/manager-$mode.out")"
    wait_clip "Delapan" 2 && echo "ok   the words stay on the clipboard through the manager" ||
      fail "the words after the end: $(clip)"
  fi
  kill "$manager_pid"
done
e2e_finish
