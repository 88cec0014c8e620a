#!/usr/bin/env bash
# Copy -> words on the clipboard: from the moment another program (xclip)
# owns the clipboard with a number to the moment Vesker owns it with the
# words, for 20 numbers; the median, lowest and highest. clip-fault
# owner-changes times both changes of owner (it asks the X server every
# millisecond), so the figure is the program's own, not xclip's start-up.
# Usage: bench/clipboard/copy-latency.sh VESKER CLIP-FAULT [ROUNDS]
#        bench/clipboard/copy-latency.sh --wine VESKER.EXE CLIP-FAULT WINE-RUN PREFIX [ROUNDS]
# Under Wine the words reach the X clipboard through Wine's own bridge, both ways.
if [[ ${1:-} == --wine ]]; then
  VESKER_EXE=$(realpath "$2") CLIP_FAULT=$3 WINE_RUN=$(realpath "$4") PREFIX=$(realpath -m "$5")
  rounds=${6:-20}
else
  VESKER_BIN=$1 CLIP_FAULT=$2 rounds=${3:-20}
fi
source "$(dirname "$0")/lib.sh"
[[ -n ${VESKER_EXE:-} ]] && bench_wine_prefix
start_xvfb
if [[ -n ${VESKER_EXE:-} ]]; then bench_start_exe "$E2E_TMP/a"; else start_vesker "$E2E_TMP/a"; fi
copy "1"
wait_clip "Satu" 10 || { echo "the program does not answer: $(clip)"; exit 1; }
sleep 1

for i in $(seq "$rounds"); do
  n=$((1000 + i * 37))
  "$CLIP_FAULT" owner-changes 2 10 >"$E2E_TMP/changes" &
  watcher=$!
  for _ in $(seq 100); do grep -q watching "$E2E_TMP/changes" && break; sleep 0.01; done
  copy "$n" >/dev/null 2>&1
  wait "$watcher" || { echo "round $i: no words within 10 s"; continue; }
  awk '/^change/ {t[++n] = $2} END {printf "%.1f\n", t[2] - t[1]}' "$E2E_TMP/changes" >>"$E2E_TMP/ms"
  sleep 0.3
done
echo "copy -> words ($(basename "${VESKER_EXE:-$VESKER_BIN}")): $(median_ms "$E2E_TMP/ms")"
[[ -z ${VESKER_EXE:-} ]] && stop_vesker
