#!/usr/bin/env bash
# A settings file with a 1 MB suffix of one word: the window keeps its first
# 100 characters, says so once at start, answers at once, and SIGTERM ends it
# at once, while its box is open and after; the file keeps the suffix. (The
# time SIGTERM takes is printed; a window that lays out the whole suffix took
# minutes, so the check allows five seconds, room for a loaded machine.)
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb

folder=$E2E_TMP/v
mkdir -p "$folder"
cp "$VESKER_BIN" "$folder/vesker"
suffix=$(head -c 1048576 /dev/zero | tr '\0' x)
printf '[Words]\r\nCase=Upper\r\nSuffix=%s\r\n' "$suffix" >"$folder/vesker.ini"
stored=$(sed -n 's/^Suffix=//p' "$folder/vesker.ini" | md5sum)

# run: starts the program; sets VESKER_PID.
run() {
  (cd "$folder" && exec ./vesker >"$folder/log" 2>&1) &
  VESKER_PID=$!
  E2E_PIDS+=($VESKER_PID)
}
# the_box: the start's message box once it shows.
the_box() {
  local w
  for _ in $(seq 200); do
    w=$(vesker_boxes --onlyvisible | head -n1)
    [[ -n $w ]] && { echo "$w"; return 0; }
    sleep 0.05
  done
  return 1
}
the_box_open() { [[ -n $(vesker_boxes --onlyvisible) ]]; }
# term_ms: SIGTERM, and the milliseconds until the program is gone.
term_ms() {
  local start=$(date +%s%N)
  kill -TERM "$VESKER_PID"
  for _ in $(seq 500); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.01; done
  echo $((($(date +%s%N) - start) / 1000000))
  wait "$VESKER_PID" 2>/dev/null
}
ends_at_once() { # name milliseconds
  if (($2 < 5000)); then echo "ok   $1 ($2 ms)"; else fail "$1 took $2 ms"; fi
}

# SIGTERM while the start's message box is open.
run
box=$(the_box) || fail "no message at start about the long suffix"
ends_at_once "SIGTERM with the start's box open" "$(term_ms)"

# The box closed, the window up: words with the suffix's first 100 characters.
run
box=$(the_box) && xdotool key --window "$box" Return 2>/dev/null # the box goes at the key's press
for _ in $(seq 100); do
  [[ $(map_state "$(main_window)") == IsViewable ]] && ! the_box_open && break
  sleep 0.05
done
check "the window is up, the box closed" "IsViewable no" "$(map_state "$(main_window)") $(the_box_open && echo yes || echo no)"
copy 5
wait_clip "LIMA $(printf 'x%.0s' {1..100})" 6 || fail "words with the suffix cut to 100: $(clip | head -c 120)"
copy 1,250,000
wait_clip "SATU JUTA DUA RATUS LIMA PULUH RIBU $(printf 'x%.0s' {1..100})" 6 ||
  fail "the window answers a second copy: $(clip | head -c 120)"
ends_at_once "SIGTERM with the window up" "$(term_ms)"
check "the file keeps the whole suffix" "$stored" "$(sed -n 's/^Suffix=//p' "$folder/vesker.ini" | md5sum)"
e2e_finish
