#!/usr/bin/env bash
# Whole-process speed of vesker-spell beside ICU's spellout and the I/O floor,
# all on one file of numbers, interleaved, with medians (and the fastest run,
# for a machine that others share); the same mix in process; then instruction
# counts under callgrind, which repeat exactly on a noisy machine.
#
#   bench/run-spell-bench.sh [--quick] [--count N] [--rounds R] [--mix whole|realistic]
#                            [--vs OTHER] [BUILD]
#
# BUILD is a build folder configured with -DVESKER_BENCH=ON (default
# build-bench; for figures use -DCMAKE_BUILD_TYPE=Release). --quick spells a
# tiny file once and skips callgrind: it only shows that everything still runs.
# --mix whole (the default) spells whole numbers of 1 to 15 digits; realistic
# makes one in ten negative and one in five with 1 to 4 fraction digits (ICU's
# speller here reads whole numbers only, so it sits that one out; Indonesian
# has no words for those lines and answers each with its error line).
# Two floors: io-floor reads each line into a string, as vesker-spell's input
# loop did before it read lines in place; io-floor-tight reads the lines where
# they lie, the real limit. --vs OTHER runs OTHER/bin/vesker-spell (a build
# kept from before a change) beside them in the same rounds, so that before
# and after are measured in one run.
# Nothing here judges a timing; the ratios are printed for a person to read.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
count=1000000
rounds=11
slice=10000
build=build-bench
mix=whole
other=
while [[ $# -gt 0 ]]; do
  case $1 in
    --quick) quick=1 ;;
    --count) count=$2; shift ;;
    --rounds) rounds=$2; shift ;;
    --mix) mix=$2; shift ;;
    --vs) other=$2; shift ;;
    -*) echo "usage: $0 [--quick] [--count N] [--rounds R] [--mix whole|realistic] [--vs OTHER] [BUILD]" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
if [[ $quick -eq 1 ]]; then
  count=200
  rounds=1
fi
bin=$build/bin
for p in vesker-spell icu-spell io-floor io-floor-tight gen-numbers; do
  [[ -x $bin/$p ]] || { echo "$bin/$p is missing: configure $build with -DVESKER_BENCH=ON" >&2; exit 1; }
done
export LC_ALL=C

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
numbers=$tmp/numbers
case $mix in
  whole) "$bin/gen-numbers" "$count" 7 >"$numbers"; spellers="words icu" ;;
  realistic) "$bin/gen-numbers" --realistic "$count" 7 >"$numbers"; spellers=words ;;
  *) echo "unknown mix $mix" >&2; exit 2 ;;
esac

# Every program must answer every line before its time means anything.
for lang in id en; do
  "$bin/vesker-spell" --lang $lang <"$numbers" >"$tmp/words.$lang" 2>/dev/null || true
  "$bin/icu-spell" --lang $lang <"$numbers" >"$tmp/icu.$lang" 2>/dev/null || true
  for f in $spellers; do
    lines=$(wc -l <"$tmp/$f.$lang")
    [[ $lines -eq $count ]] || { echo "$f $lang: $lines lines for $count numbers" >&2; exit 1; }
  done
done
# The floor writes the mean length of our Indonesian and English words.
bytes=$(($(wc -c <"$tmp/words.id") + $(wc -c <"$tmp/words.en")))
typical=$(((bytes + count) / (2 * count) - 1))
for floor in io-floor io-floor-tight; do
  "$bin/$floor" $typical <"$numbers" >"$tmp/floor"
  [[ $(wc -l <"$tmp/floor") -eq $count ]] || { echo "$floor lost lines" >&2; exit 1; }
done

names=("vesker-spell --lang id" "vesker-spell --lang en" "icu-spell --lang id"
       "icu-spell --lang en" "io-floor $typical" "io-floor-tight $typical")
commands=("$bin/vesker-spell --lang id" "$bin/vesker-spell --lang en" "$bin/icu-spell --lang id"
          "$bin/icu-spell --lang en" "$bin/io-floor $typical" "$bin/io-floor-tight $typical")
if [[ -n $other ]]; then
  [[ -x $other/bin/vesker-spell ]] || { echo "$other/bin/vesker-spell is missing" >&2; exit 1; }
  names+=("other: vesker-spell --lang id" "other: vesker-spell --lang en")
  commands+=("$other/bin/vesker-spell --lang id" "$other/bin/vesker-spell --lang en")
fi
n=${#names[@]}
skip=() # ICU reads whole numbers only
[[ $mix == realistic ]] && skip=(2 3)
skipped() { [[ " ${skip[*]} " == *" $1 "* ]]; }

micros() { local t=${EPOCHREALTIME/./}; echo $((10#$t)); }
declare -A times
echo "== $count numbers of 1 to 15 digits ($mix), $rounds interleaved rounds, floor writes $typical bytes a line"
for ((r = 0; r < rounds; r++)); do
  for ((k = 0; k < n; k++)); do
    i=$(((k + r) % n)) # each round starts with the next program
    skipped $i && continue
    # The last run's messages (Indonesian writes tens of megabytes of them)
    # go before the clock starts: opening the file would otherwise free them
    # on the next program's time.
    rm -f "$tmp/messages"
    start=$(micros)
    ${commands[i]} <"$numbers" >/dev/null 2>"$tmp/messages" || true # status 1: lines without words
    end=$(micros)
    times[$i]+="$((end - start)) "
  done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
fastest() { tr ' ' '\n' | grep -v '^$' | sort -n | head -1; }
declare -a ns best
for ((i = 0; i < n; i++)); do
  if skipped $i; then
    ns[i]=0
    best[i]=0
    continue
  fi
  us=$(echo "${times[$i]}" | median)
  ns[i]=$(awk -v us="$us" -v c="$count" 'BEGIN {printf "%.1f", us * 1000 / c}')
  us=$(echo "${times[$i]}" | fastest)
  best[i]=$(awk -v us="$us" -v c="$count" 'BEGIN {printf "%.1f", us * 1000 / c}')
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# In process, the same mix of digit counts, per call, from the benchmark binary.
declare -a inproc=(- - - - - - - -)
fifteen=""
if [[ $quick -eq 0 && $mix == whole && -x $bin/vesk_bench ]]; then
  "$bin/vesk_bench" --benchmark_min_time=0.3 \
    --benchmark_filter='^(SpellIndonesian|Text|ConvertInput[.](id|en)|ICU[.](id|en)|Floor)/(0|15)$' \
    >"$tmp/inproc" 2>&1
  permix=$(grep '^mix ns per call:' "$tmp/inproc")
  field() { echo "$permix" | awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'; }
  inproc=("$(field ConvertInput.id)" "$(field ConvertInput.en)" "$(field ICU.id)" "$(field ICU.en)"
          "$(field Floor)" - - -)
  fifteen=$(grep '^15 digits:' "$tmp/inproc")
fi

icu_mean=$(awk -v a="${ns[2]}" -v b="${ns[3]}" 'BEGIN {print (a + b) / 2}')
printf '%-26s %14s %8s %8s %8s %9s %22s\n' "program" "ns per number" "x ICU" "x floor" \
  "x tight" "(fastest)" "in-process ns per call"
for ((i = 0; i < n; i++)); do
  skipped $i && continue
  case $i in
    0 | 6) against=${ns[2]} ;; 1 | 7) against=${ns[3]} ;; 4 | 5) against=$icu_mean ;; *) against=${ns[i]} ;;
  esac
  printf '%-26s %14s %8s %8s %8s %9s %22s\n' "${names[i]}" "${ns[i]}" "$(ratio "${ns[i]}" "$against")" \
    "$(ratio "${ns[i]}" "${ns[4]}")" "$(ratio "${ns[i]}" "${ns[5]}")" "(${best[i]})" "${inproc[i]}"
done
echo "(medians; x ICU: against ICU in the same language, the floor against the mean of both;"
echo " fastest: the quickest of the runs, what is left when other programs share the machine. In process:"
echo " the window's conversion ConvertInput for ours, RuleBasedNumberFormat for ICU, per call over"
echo " the same mix of 1 to 15 digits, from vesk_bench)"
echo "floors: vesker-spell against io-floor id $(ratio "${ns[0]}" "${ns[4]}")x," \
  "en $(ratio "${ns[1]}" "${ns[4]}")x; against io-floor-tight id $(ratio "${ns[0]}" "${ns[5]}")x," \
  "en $(ratio "${ns[1]}" "${ns[5]}")x"
[[ -n $other ]] && echo "other: against io-floor id $(ratio "${ns[6]}" "${ns[4]}")x," \
  "en $(ratio "${ns[7]}" "${ns[4]}")x; this build against the other id $(ratio "${ns[0]}" "${ns[6]}")x," \
  "en $(ratio "${ns[1]}" "${ns[7]}")x"
if [[ $mix == whole ]]; then
  echo "goals: vesker-spell within 2x of the floor: id $(ratio "${ns[0]}" "${ns[4]}")x," \
    "en $(ratio "${ns[1]}" "${ns[4]}")x; at least 5x faster than ICU:" \
    "id $(ratio "${ns[2]}" "${ns[0]}")x, en $(ratio "${ns[3]}" "${ns[1]}")x"
  echo "       the same from the fastest runs: id $(ratio "${best[0]}" "${best[4]}")x," \
    "en $(ratio "${best[1]}" "${best[4]}")x; ICU id $(ratio "${best[2]}" "${best[0]}")x," \
    "en $(ratio "${best[3]}" "${best[1]}")x"
fi
[[ -n $fifteen ]] && echo "in process, $fifteen"

if [[ $quick -eq 1 ]]; then
  echo "== callgrind: skipped (--quick)"
  exit 0
fi
if ! command -v valgrind >/dev/null; then
  echo "== callgrind: skipped (valgrind is not installed)"
  exit 0
fi
head -n $slice "$numbers" >"$tmp/slice"
: >"$tmp/empty"
collected() { # input command... -> instructions of the whole run
  local input=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" <"$input" >/dev/null 2>"$tmp/cg.log" ||
    true # status 1: lines without words
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/cg.log"
}
echo "== callgrind instructions on the first $slice numbers (start-up from a run on empty input)"
printf '%-26s %14s %12s %16s\n' "program" "whole run" "start-up" "per number"
for ((i = 0; i < n; i++)); do
  skipped $i && continue
  # shellcheck disable=SC2086
  whole=$(collected "$tmp/slice" ${commands[i]})
  # shellcheck disable=SC2086
  empty=$(collected "$tmp/empty" ${commands[i]})
  per=$(awk -v w="$whole" -v e="$empty" -v s="$slice" 'BEGIN {printf "%.0f", (w - e) / s}')
  printf '%-26s %14s %12s %16s\n' "${names[i]}" "$whole" "$empty" "$per"
done
