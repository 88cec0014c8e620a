#!/usr/bin/env bash
# The start of vesker-spell, for a shell loop that calls it once per number:
# the time of a call that spells one number, beside a C program that does
# nothing (built here with cc -O2), both started from a shell loop, rounds
# interleaved, medians per call.
#
#   bench/spell-start.sh [--calls N] [--rounds R] [--vs OTHER-vesker-spell] [VESKER-SPELL]
#
# VESKER-SPELL defaults to build-bench/bin/vesker-spell (configure it with
# -DCMAKE_BUILD_TYPE=Release). --vs times another build's program (one kept
# from before a change) in the same rounds. Nothing here judges a timing.
set -euo pipefail
cd "$(dirname "$0")/.."

calls=500
rounds=9
other=
spell=build-bench/bin/vesker-spell
while [[ $# -gt 0 ]]; do
  case $1 in
    --calls) calls=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    --vs) other=$2; shift ;;
    -*) echo "usage: $0 [--calls N] [--rounds R] [--vs OTHER] [VESKER-SPELL]" >&2; exit 2 ;;
    *) spell=$1 ;;
  esac
  shift
done
[[ -x $spell ]] || { echo "$spell is missing" >&2; exit 1; }
export LC_ALL=C

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'int main(void) { return 0; }\n' >"$tmp/nothing.c"
cc -O2 -o "$tmp/nothing" "$tmp/nothing.c"

# name|command, one call each: Indonesian (the default), the component's
# English, British English (a speller of its own) and Serbian in two tables.
langs=(id en en-gb sr sr-Latn)
runs=("nothing|$tmp/nothing")
for lang in "${langs[@]}"; do runs+=("$lang|$spell --lang $lang 1250000"); done
if [[ -n $other ]]; then
  for lang in "${langs[@]}"; do runs+=("$lang (other)|$other --lang $lang 1250000"); done
fi

# Microseconds per call of a loop of $calls calls.
per_call() {
  local start end i
  start=$(date +%s%N)
  for ((i = 0; i < calls; i++)); do $1 >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / calls / 1000))
}
for run in "${runs[@]}"; do per_call "${run#*|}" >/dev/null; done # warm up
for ((r = 0; r < rounds; r++)); do
  for i in "${!runs[@]}"; do per_call "${runs[$i]#*|}" >>"$tmp/times.$i"; done
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
base=$(median "$tmp/times.0")
printf '%-14s %10s %8s\n' "call" "us/call" "x nothing"
for i in "${!runs[@]}"; do
  m=$(median "$tmp/times.$i")
  printf '%-14s %10s %8s\n' "${runs[$i]%%|*}" "$m" "$(awk -v a="$m" -v b="$base" 'BEGIN { printf "%.2f", a / b }')"
done
echo "($rounds rounds of $calls calls from a shell loop; medians)"
