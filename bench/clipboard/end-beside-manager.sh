#!/usr/bin/env bash
# Ending beside a clipboard manager: the time from SIGTERM to the end of the
# program, its words on the clipboard, and what the clipboard holds after.
# Managers: xfce4-clipman where installed (Debian package xfce4-clipman, not
# needed by the tests), clip-fault's one that answers and its silent one.
# Usage: bench/clipboard/end-beside-manager.sh VESKER CLIP-FAULT
VESKER_BIN=$1 CLIP_FAULT=$2
source "$(dirname "$0")/lib.sh"
start_xvfb
managers=("$CLIP_FAULT manager answer" "$CLIP_FAULT manager silent")
command -v xfce4-clipman >/dev/null && managers=(xfce4-clipman "${managers[@]}")
managers+=(none)
n=0
for manager in "${managers[@]}"; do
  n=$((n + 1))
  if [[ $manager != none ]]; then
    # shellcheck disable=SC2086
    $manager >"$E2E_TMP/manager$n.log" 2>&1 &
    manager_pid=$!
    E2E_PIDS+=($manager_pid)
    sleep 1.5 # until it holds CLIPBOARD_MANAGER
  fi
  start_vesker "$E2E_TMP/v$n"
  copy "8"
  wait_clip "Delapan" 6 || echo "  (no words: $(clip))"
  sleep 0.5
  term_ms
  sleep 0.5
  name=${manager#"$CLIP_FAULT" }
  printf '%-16s SIGTERM to the end %5d ms   the clipboard after: "%s"\n' "$name" "$ms" "$(clip)"
  [[ $manager != none ]] && kill "$manager_pid" 2>/dev/null && wait "$manager_pid" 2>/dev/null
done
