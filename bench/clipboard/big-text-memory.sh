#!/usr/bin/env bash
# A 64 MiB text copied by another program (xclip): the program's resident
# memory at rest before, its peak while it takes the text (the peak counter
# reset just before the copy), and the CPU time the copy cost it.
# Usage: bench/clipboard/big-text-memory.sh VESKER
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb
start_vesker "$E2E_TMP/a"
copy "5"
wait_clip "Lima" 6 || echo "  (no words: $(clip))"
sleep 2
status() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$VESKER_PID/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$VESKER_PID/stat"; }
yes 'lorem ipsum dolor sit amet' | head -c 64M >"$E2E_TMP/big.txt"
echo 5 >"/proc/$VESKER_PID/clear_refs" # the peak starts again from here
idle=$(status VmRSS)
before=$(ticks)
xclip -selection clipboard -i -verbose <"$E2E_TMP/big.txt" >/dev/null 2>"$E2E_TMP/xclip.log" &
E2E_PIDS+=($!)
# The program reads at once; give it and the transfer time to finish.
sleep 4
peak=$(status VmHWM)
cpu=$((($(ticks) - before) * 1000 / $(getconf CLK_TCK)))
echo "64 MiB text: at rest $((idle / 1024)) MB, peak $((peak / 1024)) MB" \
  "($(((peak - idle) / 1024)) MB above rest), CPU $cpu ms"
stop_vesker
