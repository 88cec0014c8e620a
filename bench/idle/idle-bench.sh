#!/usr/bin/env bash
# Idle cost of vesker beside the floor program, interleaved, under Xvfb with a
# tray host, while another program owns a short text and then a 64 MiB text;
# vesker also with its input field focused (clicked, then left alone: its
# cursor stops blinking after 10 s).
# Usage: bench/idle/idle-bench.sh BUILD [SECONDS=60] [ROUNDS=1]
# (BUILD configured with -DVESKER_BENCH=ON, Release for meaningful figures).
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
rounds=${3:-1}
bin=$build/bin
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 32 \
  --SetDockType false >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# CPU nanoseconds of all the process's threads, and their context switches.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {printf "%.0f\n", s}'
}
rss_kib() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status; }
clip_pid=
own_clipboard() { # TEXT-FILE: our xclip serves it until another owner takes over
  # Only the xclip started here ends (in the foreground, so that $! is xclip
  # itself): other people's clipboard owners on the machine are left alone.
  if [[ -n $clip_pid ]]; then kill "$clip_pid" 2>/dev/null || true; fi
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  clip_pid=$!
  pids+=("$clip_pid")
  sleep 0.3
}
idle_over() { # PID: "cpu_ms switches" over $seconds
  local c0 s0 c1 s1
  c0=$(cpu_ns "$1"); s0=$(switches "$1")
  sleep "$seconds"
  c1=$(cpu_ns "$1"); s1=$(switches "$1")
  awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) 'BEGIN {printf "%.1f %d", c / 1e6, s}'
}

printf 'hello' >"$work/short"
head -c $((64 << 20)) /dev/zero | tr '\0' 'a' >"$work/huge"
mkdir -p "$work/vesker"
cp "$bin/vesker" "$work/vesker/vesker"

printf '%-10s %5s %10s %9s %14s %14s %14s %14s\n' program round paint_ms rss_MiB \
  "short:cpu_ms" "short:switches" "64MiB:cpu_ms" "64MiB:switches"
for round in $(seq "$rounds"); do
  for program in floor floor-text vesker vesker-focused; do
    own_clipboard "$work/short"
    case $program in
      floor) run=("$bin/idle-floor") ;;
      floor-text) run=("$bin/idle-floor" --text) ;;
      vesker | vesker-focused) run=(sh -c "exec '$work/vesker/vesker' 2>>'$work/vesker.log'") ;;
    esac
    read -r paint pid < <(cd "$work/vesker" && "$bin/first-paint" 381 26 "${run[@]}")
    pids+=("$pid")
    # A click into the input field gives it the focus and starts its cursor.
    [[ $program == vesker-focused ]] && { sleep 1; xdotool mousemove 250 72 click 1; }
    sleep 11
    rss=$(rss_kib "$pid")
    short=$(idle_over "$pid")
    own_clipboard "$work/huge"
    sleep 3 # the one transfer of the new content happens here
    huge=$(idle_over "$pid")
    if ! kill "$pid" 2>/dev/null; then
      echo "$program ended by itself during the measurement:"
      cat "$work/vesker.log" 2>/dev/null
    fi
    read -r sc ss <<<"$short"; read -r hc hs <<<"$huge"
    printf '%-10s %5s %10s %9.1f %14s %14s %14s %14s\n' "$program" "$round" "$paint" \
      "$(awk -v r="$rss" 'BEGIN {print r / 1024}')" "$sc" "$ss" "$hc" "$hs"
    sleep 1
  done
done
echo "(CPU and switches over $seconds s of idling; paint: process start to first pixel on screen)"
