#!/usr/bin/env bash
# vesker.exe under Wine beside a Windows program that offers text on the
# clipboard for delayed rendering and never renders it (win-helper
# never-render, answering no message for 8 s): the window's longest answer to
# _NET_WM_PING meanwhile (Wine answers it from the window's message loop),
# then whether a copy from X is spelled once that program has gone.
# Usage: bench/clipboard/wine-never-render.sh VESKER.EXE WIN-HELPER.EXE CLIP-FAULT WINE-RUN PREFIX
VESKER_EXE=$(realpath "$1") HELPER_EXE=$(realpath "$2") CLIP_FAULT=$3
WINE_RUN=$(realpath "$4") PREFIX=$(realpath -m "$5")
source "$(dirname "$0")/lib.sh"
bench_wine_prefix
start_xvfb
bench_start_exe "$E2E_TMP/a"
wid=$(main_window)
copy "5"
wait_clip "Lima" 10 || echo "  (no words: $(clip))"
VESKER_WINE_DISPLAY=1 "$WINE_RUN" "$PREFIX" "$HELPER_EXE" never-render 8000 >"$E2E_TMP/helper" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do grep -q offered "$E2E_TMP/helper" && break; sleep 0.05; done
echo "never-render: $("$CLIP_FAULT" ping "$wid" 5 2>&1 | tr '\n' ' ')"
sleep 4
copy "6"
wait_clip "Enam" 10 && echo "after it: a copy is spelled" || echo "after it: $(clip)"
