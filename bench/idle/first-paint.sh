#!/usr/bin/env bash
# Launch to first paint of vesker beside a bare Qt window that decodes and
# paints the same skin (bare-window), interleaved, under Xvfb: each run starts
# a fresh copy in a folder of its own (no settings file) and first-paint
# times it from the start of the process to the skin's first pixel on the
# screen. Prints every run, the medians and their ratio. With BEFORE (another
# build, such as one of an earlier commit), its vesker runs in the same
# rounds, and the first frames of both are compared pixel for pixel.
# Usage: bench/idle/first-paint.sh BUILD [RUNS=25] [BEFORE]
# (BUILD configured with -DVESKER_BENCH=ON, Release for meaningful figures;
# BEFORE needs only its bin/vesker.)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-25}
before=${3:+$(cd "$3" && pwd)}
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

one_run() { # PROGRAM FOLDER [FRAME]: prints the milliseconds to the first paint
  local paint pid grab=()
  [[ -n ${3:-} ]] && grab=(--grab 400 201 "$3")
  read -r paint pid < <(cd "$2" && "$bin/first-paint" "${grab[@]}" 200 100 "$1")
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
  echo "$paint"
}
# The programs of each round: name and binary.
names=(bare-window vesker)
binaries=("$bin/bare-window" "$bin/vesker")
if [[ -n $before ]]; then
  names+=(before)
  binaries+=("$before/bin/vesker")
fi
# Warm the page cache for all.
for i in "${!names[@]}"; do
  mkdir -p "$work/warm-$i"
  cp "${binaries[$i]}" "$work/warm-$i/"
  one_run "./$(basename "${binaries[$i]}")" "$work/warm-$i" >/dev/null
done

for name in "${names[@]}"; do : >"$work/$name"; done
count=${#names[@]}
for run in $(seq "$runs"); do
  # The order turns from round to round: no program always follows the same one.
  for k in $(seq 0 $((count - 1))); do
    i=$(((run + k) % count))
    folder=$work/run-$i-$run
    mkdir -p "$folder"
    cp "${binaries[$i]}" "$folder/"
    frame=
    [[ ${names[$i]} != bare-window ]] && frame=$work/frame-${names[$i]}-$run.ppm
    one_run "./$(basename "${binaries[$i]}")" "$folder" "$frame" >>"$work/${names[$i]}"
    rm -rf "$folder"
  done
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
spread() { sort -n "$1" | awk '{v[NR] = $1} END {printf "%.1f-%.1f", v[int(NR / 4) + 1], v[int(3 * NR / 4) + (NR % 4 > 0)]}'; }
for name in "${names[@]}"; do printf '%-12s %s\n' "$name" "$(paste -sd' ' "$work/$name")"; done
bare=$(median "$work/bare-window")
printf 'median of %d interleaved runs (middle half): bare window %.1f ms (%s)' "$runs" "$bare" "$(spread "$work/bare-window")"
for name in "${names[@]:1}"; do
  m=$(median "$work/$name")
  printf ', %s %.1f ms (%s), ratio %.2f' "$name" "$m" "$(spread "$work/$name")" \
    "$(awk -v v="$m" -v b="$bare" 'BEGIN {print v / b}')"
done
echo
# The first frames: each run's against the first run's of the build before
# (or of this build, without one), pixel for pixel.
reference=$work/frame-${names[-1]}-1.ppm
same=0 total=0
for frame in "$work"/frame-*.ppm; do
  differ=$(/usr/bin/compare -metric AE "$frame" "$reference" null: 2>&1 || true)
  total=$((total + 1))
  [[ $differ == 0 ]] && same=$((same + 1))
done
echo "first frames: $same of $total the same, pixel for pixel, as the first of ${names[-1]}"
