#!/usr/bin/env bash
# vesker.exe under Wine on Xvfb with a tray host, beside a bare window of the
# same static Qt that paints the same skin: first paint (warm prefix), idle CPU
# (vesker.exe also with its input field focused)
# of the program and of wineserver while another program owns a short text and
# then a 64 MiB text, and the size of the programs.
# Usage: bench/wine/wine-bench.sh WINBUILD LINUXBUILD [SECONDS=60] [ROUNDS=3]
# (WINBUILD from scripts/test-windows, LINUXBUILD with -DVESKER_BENCH=ON for
# its first-paint probe; scripts/test builds both.)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
winbuild=$(cd "$1" && pwd)
linuxbuild=$(cd "$2" && pwd)
seconds=${3:-60}
rounds=${4:-3}
first_paint=$linuxbuild/bin/first-paint
# The probe keeps its display open to the end (a sanitizer build would call that a leak).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
wine_run=$root/scripts/wine-run
prefix=$winbuild/wineprefix-bench
for f in "$first_paint" "$winbuild/bin/vesker.exe" "$winbuild/bin/bare-window.exe"; do
  [[ -x $f || -f $f ]] || { echo "missing $f (build both folders first)" >&2; exit 1; }
done
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
work=$(mktemp -d)
pids=()
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The prefix of the benchmark, Managed=N as in the tests.
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
WINEPREFIX=$prefix "$wineserver" -w
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display") VESKER_WINE_DISPLAY=1
trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 32 \
  --SetDockType false >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
# The prefix's wineserver: the one started with this prefix in its environment.
server_pid() {
  local p
  for p in $(pgrep -x wineserver64 || true) $(pgrep -x wineserver || true); do
    if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix"; then
      echo "$p"
      return 0
    fi
  done
  return 0
}
clip_pid=
own_clipboard() { # TEXT-FILE: xclip serves it until it is ended
  [[ -n $clip_pid ]] && kill "$clip_pid" 2>/dev/null || true
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  clip_pid=$!
  pids+=($clip_pid)
  sleep 0.3
}
idle_over() { # PID SERVER: "program_ms wineserver_ms" over $seconds
  local p0 s0 p1 s1
  p0=$(cpu_ns "$1"); s0=$(cpu_ns "$2")
  sleep "$seconds"
  p1=$(cpu_ns "$1"); s1=$(cpu_ns "$2")
  awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) 'BEGIN {printf "%.1f %.1f", p / 1e6, s / 1e6}'
}

printf 'hello' >"$work/short"
head -c $((64 << 20)) /dev/zero | tr '\0' 'a' >"$work/huge"
mkdir -p "$work/run"
cp "$winbuild/bin/vesker.exe" "$winbuild/bin/bare-window.exe" "$work/run/"

# Warm: wineserver and Wine's desktop process stay up between the starts
# (as on a desktop where Wine already runs), and the first programs have
# loaded Wine's own parts from disk.
WINEPREFIX=$prefix "$wineserver" -p
for program in vesker bare-window; do
  (cd "$work/run" && exec "$wine_run" "$prefix" "./$program.exe" >/dev/null 2>&1) &
  p=$!
  sleep 5
  kill "$p" 2>/dev/null || true
  wait "$p" 2>/dev/null || true
done
sleep 1

printf '%-12s %5s %9s %13s %15s %13s %15s\n' program round paint_ms "short:prog_ms" "short:server_ms" \
  "64MiB:prog_ms" "64MiB:server_ms"
for round in $(seq "$rounds"); do
  for program in bare-window vesker vesker-focused; do
    own_clipboard "$work/short"
    exe=${program%-focused}
    read -r paint pid < <(cd "$work/run" && "$first_paint" 381 26 "$wine_run" "$prefix" "./$exe.exe")
    pids+=("$pid")
    # Focused: a click into the input field starts its cursor, which stops
    # blinking 10 s after it.
    [[ $program == vesker-focused ]] && { sleep 1; xdotool mousemove 250 72 click 1; sleep 10; }
    sleep 5
    server=$(server_pid)
    short=$(idle_over "$pid" "$server")
    own_clipboard "$work/huge"
    sleep 3 # the one transfer of the new content happens here
    huge=$(idle_over "$pid" "$server")
    kill "$pid" 2>/dev/null || echo "$program ended by itself during the measurement"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    sleep 1
    read -r sp ss <<<"$short"; read -r hp hs <<<"$huge"
    printf '%-12s %5s %9s %13s %15s %13s %15s\n' "$program" "$round" "$paint" "$sp" "$ss" "$hp" "$hs"
  done
done
echo "(CPU over $seconds s of idling, of the program's process and of the prefix's wineserver;"
echo " paint: from the start of wine to the skin's first pixel on the screen; wineserver warm)"
strip=$work/vesker-stripped.exe
x86_64-w64-mingw32-strip -o "$strip" "$winbuild/bin/vesker.exe"
printf 'vesker.exe: %d bytes as built (with debug information), %d stripped\n' \
  "$(stat -c %s "$winbuild/bin/vesker.exe")" "$(stat -c %s "$strip")"
