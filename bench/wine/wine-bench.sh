#!/usr/bin/env bash
# vesker.exe under Wine on Xvfb with a tray host, beside a bare window of the
# same static Qt that paints the same skin: first paint (warm prefix), idle CPU
# and wake-ups of the program and of wineserver while another program owns a
# short text and then a 64 MiB text, untouched and with the input field
# focused by a click (the bare window clicked the same way, with and without
# a line edit there), and the size of the programs.
# Usage: bench/wine/wine-bench.sh WINBUILD LINUXBUILD [SECONDS=60] [ROUNDS=3] [BEFORE]
# (BEFORE: another vesker.exe, measured focused beside this one.)
# (WINBUILD from scripts/test-windows, LINUXBUILD with -DVESKER_BENCH=ON for
# its first-paint probe; scripts/test builds both.)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
winbuild=$(cd "$1" && pwd)
linuxbuild=$(cd "$2" && pwd)
seconds=${3:-60}
rounds=${4:-3}
before=${5:+$(realpath "$5")}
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

# CPU time (ns) and the times it was scheduled (its wake-ups), all threads.
sched() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1; w += $3} END {printf "%.0f %.0f\n", s, w}'; }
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
idle_over() { # PID SERVER: "program_ms program_wakeups server_ms server_wakeups" a minute
  local p0 s0 p1 s1
  p0=$(sched "$1"); s0=$(sched "$2")
  sleep "$seconds"
  p1=$(sched "$1"); s1=$(sched "$2")
  echo "$p0 $s0 $p1 $s1" | awk -v f="$(awk -v s="$seconds" 'BEGIN {print 60 / s}')" '{
    printf "%.1f %.0f %.1f %.0f", ($5 - $1) * f / 1e6, ($6 - $2) * f, ($7 - $3) * f / 1e6, ($8 - $4) * f}'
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

# The programs measured, each started afresh in every round, the rounds
# interleaved: the bare window (the skin only) untouched, then clicked where
# vesker.exe has its input field (the pointer left there, as over a field
# that was typed into), then with a plain line edit there focused by that
# click; vesker.exe untouched, then with its field focused by the click
# (its cursor stops blinking 10 s after it); and, given BEFORE, another
# vesker.exe focused the same way (a build to compare with). The "-away"
# ones are clicked the same way, and then the pointer leaves the window.
# WINE_BENCH_PROGRAMS="NAME..." measures those only.
programs=(bare-window bare-clicked bare-field vesker vesker-focused)
[[ -n $before ]] && programs+=(before-focused)
if [[ -n ${WINE_BENCH_PROGRAMS:-} ]]; then read -ra programs <<<"$WINE_BENCH_PROGRAMS"; fi
for program in "${programs[@]}"; do
  case $program in
    bare-window | bare-clicked | bare-field | bare-away | vesker | vesker-focused | vesker-away) ;;
    before-focused | before-away) [[ -n $before ]] || { echo "$program needs BEFORE" >&2; exit 1; } ;;
    *) echo "no such program to measure: $program" >&2; exit 1 ;;
  esac
done
if [[ -n $before ]]; then
  mkdir -p "$work/before"
  cp "$before" "$work/before/vesker.exe"
fi
results=$work/results
printf '%-15s %5s %8s %6s %9s %9s %11s %9s\n' program round paint_ms text prog_ms prog_wake server_ms \
  server_wake
for round in $(seq "$rounds"); do
  for program in "${programs[@]}"; do
    own_clipboard "$work/short"
    folder=$work/run exe=vesker.exe args=()
    case $program in
      bare-*) exe=bare-window.exe ;;&
      bare-field) args=(--field) ;;
      before-*) folder=$work/before ;;
    esac
    # The pointer away from where the window comes (a window that appears
    # under the pointer is tracked by Wine as one the pointer entered).
    xdotool mousemove 1000 760
    read -r paint pid < <(cd "$folder" && "$first_paint" 381 26 "$wine_run" "$prefix" "./$exe" "${args[@]}")
    pids+=("$pid")
    case $program in
      bare-window | vesker) ;;
      *) sleep 1; xdotool mousemove 250 72 click 1; sleep 10 ;;&
      *-away) xdotool mousemove 1000 760 ;;
    esac
    sleep 5
    server=$(server_pid)
    short=$(idle_over "$pid" "$server")
    own_clipboard "$work/huge"
    sleep 3 # the one transfer of the new content happens here
    huge=$(idle_over "$pid" "$server")
    kill "$pid" 2>/dev/null || echo "$program ended by itself during the measurement"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    sleep 1
    for measure in "short $short" "64MiB $huge"; do
      read -r text pm pw sm sw <<<"$measure"
      printf '%-15s %5s %8s %6s %9s %9s %11s %9s\n' "$program" "$round" "$paint" "$text" "$pm" "$pw" \
        "$sm" "$sw" | tee -a "$results"
    done
  done
done
echo "(per minute of idling: CPU ms and wake-ups of the program's process, all its threads, and of"
echo " the prefix's wineserver; paint: from the start of wine to the skin's first pixel on the"
echo " screen, wineserver warm)"
echo
echo "medians over the rounds (lowest-highest):"
printf '%-15s %6s %19s %17s %19s\n' program text prog_ms prog_wake server_ms
for program in "${programs[@]}"; do
  for text in short 64MiB; do
    line="$(printf '%-15s %6s' "$program" "$text")"
    for column in 5 6 7; do
      line+=$(awk -v p="$program" -v t="$text" -v c="$column" '$1 == p && $4 == t {print $c}' "$results" |
                sort -g | awk '{v[NR] = $1} END {
                  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                  printf " %7.1f (%s-%s)", m, v[1], v[NR]}')
    done
    echo "$line"
  done
done
strip=$work/vesker-stripped.exe
x86_64-w64-mingw32-strip -o "$strip" "$winbuild/bin/vesker.exe"
printf 'vesker.exe: %d bytes as built (with debug information), %d stripped\n' \
  "$(stat -c %s "$winbuild/bin/vesker.exe")" "$(stat -c %s "$strip")"
