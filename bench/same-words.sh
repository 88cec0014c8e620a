#!/usr/bin/env bash
# Checks that two builds of vesker-spell speak the same bytes: the same
# standard output, standard error and exit status for every language, with and
# without --ignore-one, on a reproducible mix of inputs (digits, commas,
# fractions, exponents, signs, junk bytes) read from standard input.
#
#   bench/same-words.sh OLD-vesker-spell NEW-vesker-spell [COUNT] [SEED]
#
# Keep a copy of the program from before a change and compare it with the new
# build after it. gen-numbers is taken from the NEW program's folder.
#
# MIX=realistic or MIX=whole takes that mix of gen-numbers instead of the
# mixed one; OPTIONS (word options, such as "--case upper --suffix Rupiah")
# are given to both programs in every run; INPUT=FILE spells that file
# instead of a generated one.
#
# With EXPLAIN=path/to/words-sweep (a build with the tests), the lines of
# words that differ are handed to it: a difference counts as explained when
# the input is an amount with a fraction or between -1 and 0 (what the exact
# amounts changed) whose new words read back as it and whose old words do not;
# every other difference is reported. Messages and exit statuses must still
# be the same.
set -euo pipefail
old=$1
new=$2
count=${3:-300000}
seed=${4:-11}
gen=$(dirname "$new")/gen-numbers
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [[ -n ${INPUT:-} ]]; then
  cp "$INPUT" "$tmp/in"
else
  case ${MIX:-mixed} in
    mixed | realistic) "$gen" "--${MIX:-mixed}" "$count" "$seed" >"$tmp/in" ;;
    whole) "$gen" "$count" "$seed" >"$tmp/in" ;;
    *) echo "unknown MIX $MIX" >&2; exit 2 ;;
  esac
fi
read -r -a options <<<"${OPTIONS:-}"
# The same inputs as arguments too: a few, with options mixed in after --.
mapfile -t -n 200 args <"$tmp/in"

differ=0
# Every language the program from before lists in its usage.
langs=$("$old" --help | sed -n '1s/.*--lang \([^]]*\)].*/\1/p' | tr '|' ' ')
for lang in $langs; do
  for one in "" --ignore-one; do
    for prog in old new; do
      rc=0
      "${!prog}" --lang "$lang" $one "${options[@]}" <"$tmp/in" >"$tmp/$prog.out" 2>"$tmp/$prog.err" || rc=$?
      echo "$rc" >"$tmp/$prog.rc"
      rc=0
      "${!prog}" --lang "$lang" $one "${options[@]}" -- "${args[@]}" >"$tmp/$prog.aout" 2>"$tmp/$prog.aerr" || rc=$?
      echo "$rc" >"$tmp/$prog.arc"
    done
    for part in out err rc aout aerr arc; do
      if ! cmp -s "$tmp/old.$part" "$tmp/new.$part" && [[ -n ${EXPLAIN:-} && $part == *out ]]; then
        inputs=$tmp/in
        [[ $part == aout ]] && { printf '%s\n' "${args[@]}" >"$tmp/ain"; inputs=$tmp/ain; }
        # Inputs end where vesker-spell ends them: a CR before the line break goes.
        paste "$inputs" "$tmp/old.$part" "$tmp/new.$part" | sed 's/\r\t/\t/' |
          awk -F '\t' 'NF == 3 && $2 != $3' >"$tmp/differ"
        if "$EXPLAIN" explain "$lang" $one <"$tmp/differ"; then continue; fi
        differ=1
      fi
      if ! cmp -s "$tmp/old.$part" "$tmp/new.$part"; then
        echo "DIFFER --lang $lang $one ($part): $(cmp "$tmp/old.$part" "$tmp/new.$part" 2>&1 | head -1)"
        differ=1
      fi
    done
    echo "--lang $lang $one: $(wc -l <"$tmp/new.out") lines, $(wc -c <"$tmp/new.out") bytes out," \
      "$(wc -l <"$tmp/new.err") messages, rc $(cat "$tmp/new.rc")"
  done
done
if [[ $differ -ne 0 ]]; then
  echo "the two programs speak different bytes"
  exit 1
fi
echo "same bytes on $(wc -l <"$tmp/in") inputs (${INPUT:-${MIX:-mixed}, seed $seed}${OPTIONS:+, $OPTIONS}) in every language"
