#!/usr/bin/env bash
# The window's memory over a long run: the soak test's ticks (tests/test_soak.cpp,
# Timer1Timer over a scripted clipboard, offscreen) under heaptrack, for 1,000,
# 10,000 and 100,000 ticks. Printed side by side: the peak heap, the peak RSS
# and what is still allocated at exit. The same figures at every length mean
# that nothing is kept per tick.
#
#   bench/soak-memory.sh [BUILD]
#
# BUILD is a build folder without sanitizers (default build-bench), configured
# with the tests on; vesk_soak_tests is built there if needed. Nothing here
# judges the figures; they are printed for a person to read.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-bench}
command -v heaptrack >/dev/null || { echo "heaptrack is missing: apt-get install heaptrack" >&2; exit 1; }
[[ -f $build/CMakeCache.txt ]] || { echo "$build is not a configured build folder" >&2; exit 1; }
if grep -q '^VESKER_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "$build is built with the sanitizers, which heaptrack cannot measure" >&2
  exit 1
fi
cmake --build "$build" --target vesk_soak_tests >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

printf '%-8s %14s %14s %14s %12s\n' ticks "peak heap" "peak RSS" "left at exit" "allocations"
for ticks in 1000 10000 100000; do
  VESKER_SOAK_TICKS=$ticks heaptrack -o "$tmp/soak-$ticks" "$build/bin/vesk_soak_tests" \
    >"$tmp/run-$ticks.log" 2>&1 || { cat "$tmp/run-$ticks.log"; exit 1; }
  grep -q '\[  PASSED  \] 1 test' "$tmp/run-$ticks.log" || { cat "$tmp/run-$ticks.log"; exit 1; }
  heaptrack_print "$tmp/soak-$ticks.zst" >"$tmp/print-$ticks.txt" 2>/dev/null
  field() { sed -n "s/^$1: *//p" "$tmp/print-$ticks.txt" | head -n1 | awk '{print $1}'; }
  printf '%-8s %14s %14s %14s %12s\n' "$ticks" "$(field 'peak heap memory consumption')" \
    "$(field 'peak RSS (including heaptrack overhead)')" "$(field 'total memory leaked')" \
    "$(field 'calls to allocation functions')"
done
