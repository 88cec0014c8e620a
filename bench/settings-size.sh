#!/usr/bin/env bash
# What a large settings file costs the window program: the time from launch
# until the window is shown, the peak memory then, the time of the end's save
# after SIGTERM and the peak memory of the whole run, for a 75-byte file and
# for 10 MB of line breaks (the worst case for a line-based reader). Run on a
# private Xvfb.
#
#   bench/settings-size.sh [VESKER...]
#
# VESKER: the programs to compare (default build/bin/vesker); use builds
# without the sanitizers. Nothing here judges the figures.
set -uo pipefail
cd "$(dirname "$0")/.."
bins=("$@")
((${#bins[@]})) || bins=(build/bin/vesker)
VESKER_BIN=unused
source tests/e2e/lib.sh
start_xvfb

measure() { # BIN KIND
  local bin=$1 kind=$2
  local dir=$E2E_TMP/$kind-$RANDOM
  mkdir -p "$dir"
  cp "$bin" "$dir/vesker"
  if [[ $kind == 10MB ]]; then
    head -c 10485760 /dev/zero | tr '\0' '\n' >"$dir/vesker.ini"
  else
    printf '[General]\r\nLanguage=English\r\n[Form]\r\nZTop=10\r\nZLeft=10\r\n' >"$dir/vesker.ini"
  fi
  local t0 t1 t2 t3 pid hwm
  t0=$(date +%s.%N)
  (cd "$dir" && exec ./vesker >"$dir/log" 2>&1) &
  pid=$!
  for _ in $(seq 6000); do [[ -n $(main_window) ]] && break; sleep 0.01; done
  t1=$(date +%s.%N)
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  sleep 0.5
  t2=$(date +%s.%N)
  kill -TERM "$pid"
  local peak=0
  while kill -0 "$pid" 2>/dev/null; do
    local now
    now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [[ -n $now ]] && ((now > peak)) && peak=$now
    sleep 0.005
  done
  wait "$pid"
  t3=$(date +%s.%N)
  printf '%-28s %-5s start %6.3f s  peak %8d kB | save %6.3f s  peak %8d kB\n' "$bin" "$kind" \
    "$(echo "$t1 - $t0" | bc)" "$hwm" "$(echo "$t3 - $t2" | bc)" "$((peak > hwm ? peak : hwm))"
}
for b in "${bins[@]}"; do
  measure "$b" 75B
  measure "$b" 10MB
done
