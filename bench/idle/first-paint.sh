#!/usr/bin/env bash
# Launch to first paint of vesker beside a bare Qt window that decodes and
# paints the same skin (bare-window), interleaved, under Xvfb: each run starts
# a fresh copy in a folder of its own (no settings file) and first-paint
# times it from the start of the process to the skin's first pixel on the
# screen. Prints every run, the medians and their ratio.
# Usage: bench/idle/first-paint.sh BUILD [RUNS=25]
# (BUILD configured with -DVESKER_BENCH=ON, Release for meaningful figures.)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-25}
bin=$build/bin
# The probe keeps its display open to the end (a sanitizer build would call that a leak).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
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
# A session bus of its own, as a desktop has (without one, Qt's first use
# of D-Bus tries to start one, which no desktop pays); no StatusNotifier host
# on it, so the icon goes to the X11 notification area.
unset DBUS_SESSION_BUS_ADDRESS
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --fork --nopidfile --address="unix:path=$work/bus" --print-pid=3 3>"$work/bus.pid" >/dev/null
  for _ in $(seq 100); do [[ -S $work/bus ]] && break; sleep 0.02; done
  pids+=("$(cat "$work/bus.pid")")
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
fi
# A notification area, as on a desktop: the tray icon docks while starting.
trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 32 \
  --SetDockType false >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

one_run() { # PROGRAM FOLDER: prints the milliseconds to the first paint
  local paint pid
  read -r paint pid < <(cd "$2" && "$bin/first-paint" 200 100 "$1")
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
  echo "$paint"
}
# Warm the page cache for both.
for program in bare-window vesker; do mkdir -p "$work/warm-$program"; cp "$bin/$program" "$work/warm-$program/"; done
one_run ./bare-window "$work/warm-bare-window" >/dev/null
one_run ./vesker "$work/warm-vesker" >/dev/null

: >"$work/bare" ; : >"$work/vesker"
for run in $(seq "$runs"); do
  for program in bare-window vesker; do
    folder=$work/run-$program-$run
    mkdir -p "$folder"
    cp "$bin/$program" "$folder/"
    ms=$(one_run "./$program" "$folder")
    [[ $program == vesker ]] && echo "$ms" >>"$work/vesker" || echo "$ms" >>"$work/bare"
    rm -rf "$folder"
  done
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf '%-12s %s\n' bare-window "$(paste -sd' ' "$work/bare")" vesker "$(paste -sd' ' "$work/vesker")"
bare=$(median "$work/bare")
vesker=$(median "$work/vesker")
printf 'median of %d interleaved runs: bare window %.1f ms, vesker %.1f ms, ratio %.2f\n' \
  "$runs" "$bare" "$vesker" "$(awk -v v="$vesker" -v b="$bare" 'BEGIN {print v / b}')"
