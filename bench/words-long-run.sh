#!/usr/bin/env bash
# The words sweep on the whole programs, as long as asked: COUNT random
# amounts (integer digits 1 to 15, fraction length 0 to 4, either sign) after
# the fixed ones (every digit count and fraction length, every order's edges,
# the ends of the range, amounts that round), spelled by vesker-spell in every
# language, with and without --ignore-one, with --hyphens (English tens and
# units joined, every other language's words unchanged), and by the window's conversion in
# process, every line read back by the independent words reader
# (tests/WordsReader.h). Then as many written amounts (tests/WrittenAmounts.h:
# US, Indonesian and plain conventions, Rp and IDR, signs, blanks, and texts
# that are no amount at all) through vesker-spell in every language, with
# --amounts plain and indonesian, under a system decimal separator "." (the C
# locale) and "," (de_DE, built here with localedef where its source is
# installed): each line the words of the amount its writer meant, or none.
# Prints, per run, how many amounts were read back and how many were wrong,
# and the time it took; exit status 1 on any wrong one.
#
#   bench/words-long-run.sh BUILD [COUNT] [SEED]    e.g. bench/words-long-run.sh build-bench 10000000
#
# BUILD holds bin/vesker-spell and bin/words-sweep (a build with VESKER_TESTS=ON).
set -euo pipefail
build=$1
count=${2:-10000000}
seed=${3:-20261226}
spell=$build/bin/vesker-spell
sweep=$build/bin/words-sweep
export LC_ALL=C # the decimal separator "."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$sweep" gen "$count" "$seed" >"$tmp/in"
echo "$(wc -l <"$tmp/in") amounts ($count random, seed $seed)"
failed=0
start=$(date +%s%N)
# Every language the program lists in its usage.
langs=$("$spell" --help | sed -n '1s/.*--lang \([^]]*\)].*/\1/p' | tr '|' ' ')
for lang in $langs; do
  for one in "" --ignore-one --hyphens; do
    [[ $lang == id && $one == --ignore-one ]] && continue # no such option in Indonesian
    # Inputs without words give an empty line and a message (status 1): the
    # reader checks that each of them is one the language has no words for.
    set +e
    "$spell" --lang "$lang" $one <"$tmp/in" 2>/dev/null | "$sweep" check "$lang" $one "$count" "$seed"
    status=("${PIPESTATUS[@]}")
    set -e
    if [[ ${status[0]} -gt 1 || ${status[1]} -ne 0 ]]; then
      [[ ${status[0]} -gt 1 ]] && echo "FAIL --lang $lang $one: vesker-spell ended with status ${status[0]}"
      failed=1
    fi
  done
done
"$sweep" window "$count" "$seed" || failed=1

# Written amounts. A locale whose decimal separator is ",", where one can be made.
"$sweep" written-gen "$count" "$seed" >"$tmp/written"
echo "$(wc -l <"$tmp/written") written texts ($count generated, seed $seed)"
separators=(".")
if command -v localedef >/dev/null && [[ -d /usr/share/i18n/locales ]] &&
  mkdir -p "$tmp/locale" && localedef -i de_DE -f UTF-8 "$tmp/locale/de_DE.UTF-8" >/dev/null 2>&1; then
  separators+=(",")
else
  echo "no de_DE locale could be made: the decimal separator \",\" is not run"
fi
for sep in "${separators[@]}"; do
  if [[ $sep == "," ]]; then env=(env LOCPATH="$tmp/locale" LC_ALL=de_DE.UTF-8); else env=(env LC_ALL=C); fi
  for lang in $langs; do
    for reading in plain indonesian; do
      set +e
      "${env[@]}" "$spell" --lang "$lang" --amounts "$reading" <"$tmp/written" 2>/dev/null |
        "$sweep" written-check "$lang" "$sep" "$reading" "$count" "$seed"
      status=("${PIPESTATUS[@]}")
      set -e
      if [[ ${status[0]} -gt 1 || ${status[1]} -ne 0 ]]; then
        [[ ${status[0]} -gt 1 ]] && echo "FAIL --lang $lang --amounts $reading: vesker-spell ended with status ${status[0]}"
        failed=1
      fi
    done
  done
done
echo "all runs: $(( ($(date +%s%N) - start) / 1000000 )) ms"
exit $failed
