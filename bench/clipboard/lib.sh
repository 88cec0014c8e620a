# shellcheck shell=bash
# Helpers of the clipboard benchmarks: the e2e helpers (a private Xvfb, a copy
# of the program in a folder of its own, xclip), and vesker.exe under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/lib.sh"
# Figures, not leak checks: a sanitizer build still runs, but measure a
# release build.
export ASAN_OPTIONS=detect_leaks=0

# term_ms: ends $VESKER_PID with SIGTERM and sets ms to how many milliseconds
# passed until it had ended (in this shell, which reaps it).
term_ms() {
  local start
  start=$(date +%s%N)
  kill -TERM "$VESKER_PID"
  while kill -0 "$VESKER_PID" 2>/dev/null; do sleep 0.005; done
  # shellcheck disable=SC2034 # read by the scripts that source this
  ms=$((($(date +%s%N) - start) / 1000000))
  wait "$VESKER_PID" 2>/dev/null
}

# bench_start_exe FOLDER: runs a copy of $VESKER_EXE under Wine ($WINE_RUN,
# $PREFIX) from FOLDER; sets VESKER_PID.
bench_start_exe() {
  mkdir -p "$1"
  cp "$VESKER_EXE" "$1/vesker.exe"
  (cd "$1" && VESKER_WINE_DISPLAY=1 exec "$WINE_RUN" "$PREFIX" ./vesker.exe >"$1/log" 2>&1) &
  VESKER_PID=$!
  E2E_PIDS+=("$VESKER_PID")
  for _ in $(seq 300); do
    [[ -n $(main_window) ]] && return 0
    sleep 0.05
  done
  echo "the window did not appear"; cat "$1/log"; exit 1
}

# bench_wine_prefix: the prefix made once, with unmanaged windows (a hidden
# managed window stalls Wine 2 s without a window manager), nothing running.
bench_wine_prefix() {
  WINESERVER=$(command -v /usr/lib/wine/wineserver wineserver | head -n1)
  "$WINE_RUN" "$PREFIX" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  WINEPREFIX=$PREFIX "$WINESERVER" -k 2>/dev/null
  WINEPREFIX=$PREFIX "$WINESERVER" -w
  trap 'WINEPREFIX=$PREFIX "$WINESERVER" -k 2>/dev/null; e2e_cleanup' EXIT
}

# median_ms FILE: median, lowest and highest of the numbers in FILE.
median_ms() {
  sort -n "$1" | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.1f ms (lowest %.1f, highest %.1f, %d runs)\n", m, v[1], v[NR], NR }'
}
