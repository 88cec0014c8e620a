#!/usr/bin/env bash
# The command-line contract of vesker-spell: one line per input, errors on
# standard error, exit codes, languages, standard input.
set -uo pipefail
spell=$1
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

check() { # name expected actual
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1"
    echo "  expected: $(printf '%q' "$2")"
    echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}

run() { # args... ; sets out, err, rc
  "$spell" "$@" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}

run 1,250,000
check "id default" "Satu Juta Dua Ratus Lima Puluh Ribu" "$out"
check "id rc" 0 "$rc"

run --lang en 1,250,000 12.5 -5 0
check "en words" $'One Million Two Hundred Fifty Thousand\nTwelve Point Five\nminus Five\nZero' "$out"
check "en rc" 0 "$rc"

run --lang=en-gb-long 1000000000 -5
check "en-gb-long" $'One Milliard\nMinus Five' "$out"
run --lang=EN-GB 1000000000 105 1005 2000020 1100 -0.5
check "en-gb" $'One Billion\nOne Hundred and Five\nOne Thousand and Five\nTwo Million and Twenty\nOne Thousand One Hundred\nminus Zero Point Five' "$out"
run --lang en-gb --ignore-one 1005 100
check "en-gb ignore-one" $'Thousand and Five\nHundred' "$out"

# --hyphens alone never takes the next argument for its value.
run --lang en --hyphens 21 99021.21
check "en hyphens" $'Twenty-One\nNinety-Nine Thousand Twenty-One Point Two One' "$out"
run --lang en-gb --hyphens --case upper 121
check "en-gb hyphens upper" "ONE HUNDRED AND TWENTY-ONE" "$out"
run --lang en --hyphens=Spaces 21
check "hyphens=spaces" "Twenty One" "$out"
run --hyphens 21
check "hyphens leave Indonesian alone" "Dua Puluh Satu" "$out"
run --lang sr --hyphens 21
check "hyphens leave Serbian alone" "dvadeset jedan" "$out"

run --lang sr 21000 -3.5
check "sr" $'dvadeset jedna hiljada\nminus tri zarez pet' "$out"
run --lang sr --ignore-one 1000
check "sr ignore-one" "hiljadu" "$out"
run --lang en --ignore-one 1001
check "en ignore-one" "Thousand One" "$out"

"$spell" --lang sr-cp1250 4 616 >"$tmp/cp"
check "sr-cp1250 bytes" "e8 65 74 69 72 69 0a 9a 65 73 74 6f 20 9a 65 73 6e 61 65 73 74 0a" \
  "$(od -An -tx1 -v "$tmp/cp" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')"

# Serbian in UTF-8, the tags in any letter case, the case on its letters.
run --lang SR-LATN 4 616
check "sr-Latn" "četiri
šeststo šesnaest" "$out"
run --lang sr-cyrl --case upper 4006
check "sr-Cyrl upper" "ЧЕТИРИ ХИЉАДЕ ШЕСТ" "$out"

# Word options: after the words are made, in both languages.
run --indonesian kbbi --case upper --suffix "Rupiah Saja" 1,001,000 1000000000000 0
check "kbbi upper suffix" $'SATU JUTA SERIBU Rupiah Saja\nSATU TRILIUN Rupiah Saja\n\n.' "$(cat "$tmp/out"; echo .)"
check "kbbi upper suffix rc" 0 "$rc"
run --lang en --case=sentence --suffix=Only -5 12.5
check "en sentence suffix" $'Minus five Only\nTwelve point five Only' "$out"
run --indonesian=KBBI --case lower 21000
check "kbbi keeps a group of 21" "dua puluh satu ribu" "$out"
run --amounts indonesian "Rp1.250.000" "rp. 1.250.000,-" "1.250.000,00" "IDR 5.000" "1.250.000,50" "12.50" "1.25.000" ""
check "amounts words" $'Satu Juta Dua Ratus Lima Puluh Ribu\nSatu Juta Dua Ratus Lima Puluh Ribu\nSatu Juta Dua Ratus Lima Puluh Ribu\nLima Ribu\n\n\n\n\n.' "$(cat "$tmp/out"; echo .)"
check "amounts rc" 1 "$rc"
fraction_message="no Indonesian words for a fraction: only whole numbers are spelled"
grouping_message='not an amount: "," and "." group thousands in threes (1,250,000 or 1.250.000) and mark cents once after them (1,234.56 or 1.250.000,00)'
check "amounts messages" "vesker-spell: 1.250.000,50: $fraction_message
vesker-spell: 12.50: $fraction_message
vesker-spell: 1.25.000: $grouping_message" "$err"
printf 'Rp 1.250.000,00\r\n 5.000 \n' | "$spell" --lang en --amounts indonesian --suffix Only >"$tmp/out"
check "amounts from stdin" $'One Million Two Hundred Fifty Thousand Only\nFive Thousand Only' "$(cat "$tmp/out")"
for bad in "--case fancy" "--indonesian" "--amounts=euro" "--hyphens=yes"; do
  run $bad 1
  check "bad word option $bad" 2 "$rc"
done

# A failing input: an empty line in its place, the message on stderr, rc 1.
run --lang en 7 ,, 922,337,203,685,478 8
check "failure lines" $'Seven\n\n\nEight' "$out"
check "failure rc" 1 "$rc"
check "failure messages" \
  $'vesker-spell: ,,: \'\' is not a valid floating point value\nvesker-spell: 922,337,203,685,478: \'922337203685478\' is not a valid floating point value' \
  "$err"

# Indonesian: an input without words says why (rc 1); zero's words are empty (rc 0).
run abc 12 -5 12.5 1234567890123456 1,2,3 0 0,000 "" -0 +5 1.250.000 -1.5 081234567890 1.23456
check "id no words" $'\nDua Belas\n\n\n\n\n\n\n\n\nLima\nSatu Juta Dua Ratus Lima Puluh Ribu\n\n\n\n.' "$(cat "$tmp/out"; echo .)"
check "id no words rc" 1 "$rc"
check "id no words messages" "vesker-spell: abc: not an amount: not a number written in digits
vesker-spell: -5: no Indonesian words for a negative number
vesker-spell: 12.5: $fraction_message
vesker-spell: 1234567890123456: more than 15 digits: Indonesian words go up to 999,999,999,999,999
vesker-spell: 1,2,3: $grouping_message
vesker-spell: -0: no Indonesian words for a negative number
vesker-spell: -1.5: no Indonesian words for a negative number
vesker-spell: 081234567890: not an amount: a leading zero before more digits, as a phone, account or product number has
vesker-spell: 1.23456: more than four decimal places, which would be rounded" "$err"
run 0 0,00 ""
check "id zero rc" 0 "$rc"
check "id zero quiet" "" "$err"
run --amounts indonesian "Rp 1.000.000.000.000.000" "Rp 0" "Rp 1.000.-" "1.250.000,00 Rp" "Rp 0.001.000"
check "amounts no words" $'\n\nSeribu\nSatu Juta Dua Ratus Lima Puluh Ribu\n\n.' "$(cat "$tmp/out"; echo .)"
check "amounts no words messages" "vesker-spell: Rp 1.000.000.000.000.000: more than 15 digits: Indonesian words go up to 999,999,999,999,999
vesker-spell: Rp 0.001.000: $grouping_message" "$err"

# Into one file the empty line and its message stay together, in order (not
# through the Wine wrapper, which keeps the two apart to mend the line ends);
# into two files every message arrives too.
if [[ $(basename "$spell") != wine_spell.sh ]]; then
  printf '1\n-1\n2\n12.5\n3\n' | "$spell" >"$tmp/both" 2>&1
  check "one file: messages in order" "Satu

vesker-spell: -1: no Indonesian words for a negative number
Dua

vesker-spell: 12.5: no Indonesian words for a fraction: only whole numbers are spelled
Tiga" "$(cat "$tmp/both")"
  # Many lines into one file, in buffers of many lines: each message still
  # right after its empty line, and not one write per message (the system's
  # count of the writes made, which a shell adds up for the programs it waited
  # for; where the system keeps none the count is not checked).
  seq 1 30000 | sed '0~3s/$/x/' >"$tmp/mix"
  "$spell" --lang en <"$tmp/mix" >"$tmp/out" 2>"$tmp/err"
  writes=$(bash -c '"$1" --lang en <"$2" >"$3" 2>&1; sed -n "s/^syscw: //p" /proc/$$/io 2>/dev/null' \
    _ "$spell" "$tmp/mix" "$tmp/both")
  check "one file, many lines: in order" \
    "$(awk 'NR == FNR { m[++n] = $0; next } { print } $0 == "" { print m[++k] }' "$tmp/err" "$tmp/out")" \
    "$(cat "$tmp/both")"
  check "one file, many lines: every message" 10000 "$(grep -c '^vesker-spell: ' "$tmp/both")"
  if [[ -n $writes ]]; then
    ((writes < 100)) || { echo "FAIL one file, many lines: $writes writes for 30000 lines"; failures=$((failures + 1)); }
  fi
fi
seq -5 5 | "$spell" >"$tmp/out" 2>"$tmp/err"
check "two files: every message" "5 11" "$(wc -l <"$tmp/err") $(wc -l <"$tmp/out")"

# A suffix stays one line: Unicode line breaks and C1 controls are dropped.
# (Wine under LC_ALL=C mangles bytes above 0x7F in arguments.)
if [[ $(basename "$spell") != wine_spell.sh ]]; then
  run --suffix $'Rupiah\xc2\x85Saja\xe2\x80\xa8Only\xe2\x80\xa9\x01' 5
  check "suffix one line" "Lima RupiahSajaOnly" "$out"
fi

# Standard input: one input per line, CR dropped, a last line without newline counts.
printf '1\r\n\n20\n300' | "$spell" >"$tmp/out"
check "stdin" $'Satu\n\nDua Puluh\nTiga Ratus' "$(cat "$tmp/out")"
check "stdin line count" 4 "$(wc -l <"$tmp/out")"
printf '' | "$spell" >"$tmp/out"
check "empty stdin" 0 "$(wc -c <"$tmp/out")"

# Usage.
run --lang xx 1
check "bad language rc" 2 "$rc"
[[ $err == *Usage:* ]] || { echo "FAIL usage text on bad language"; failures=$((failures + 1)); }
run --frobnicate
check "bad option rc" 2 "$rc"
run --lang
check "missing language rc" 2 "$rc"
run --help
check "help rc" 0 "$rc"
[[ $out == Usage:* ]] || { echo "FAIL --help prints usage"; failures=$((failures + 1)); }
run --lang en -- --5
check "after --" "" "$out"
check "after -- rc" 1 "$rc"

# Random bytes, many lines: one output line per input line, never a crash.
head -c 3000000 /dev/urandom >"$tmp/random"
lines=$(tr -cd '\n' <"$tmp/random" | wc -c)
[[ $(tail -c1 "$tmp/random" | od -An -c | tr -d ' ') != '\n' ]] && lines=$((lines + 1))
for lang in id en sr-cp1250; do
  "$spell" --lang $lang <"$tmp/random" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [[ $rc -le 1 ]] || { echo "FAIL random $lang rc $rc"; failures=$((failures + 1)); }
  check "random $lang lines" "$lines" "$(wc -l <"$tmp/out")"
done

# Many digit lines through a pipe.
seq 1 200000 | "$spell" --lang en >"$tmp/out"
check "200000 lines" 200000 "$(wc -l <"$tmp/out")"
check "last of 200000" "Two Hundred Thousand" "$(tail -n1 "$tmp/out")"

# The error line is built from the whole bytes of the input, a NUL included.
printf '1\0002,,\n' | "$spell" --lang en >"$tmp/out" 2>"$tmp/err"
check "NUL in error line" "$(printf "vesker-spell: 1\\0002,,: '1\\0002' is not a valid floating point value\n" | od -An -tx1)" \
  "$(od -An -tx1 <"$tmp/err")"

# A long input is echoed as its first 100 bytes and "...", in both places.
long=$(printf 'x%.0s' {1..128})
run --lang en "$long"
short=$(printf 'x%.0s' {1..100})...
check "long input shortened" "vesker-spell: $short: '$short' is not a valid floating point value" "$err"
# A longer one is no amount: its empty line, and its size said, from the
# command line or standard input (its CR not counted).
too_long=$(printf '7%.0s' {1..100})
run --lang en "${long}x" 5
check "too long argument" $'\nFive' "$out"
check "too long argument rc" 1 "$rc"
check "too long argument message" "vesker-spell: $short: too long: 129 bytes (an input has at most 128)" "$err"
{ head -c 10000000 /dev/zero | tr '\0' 7; printf 'x\r\n5\n'; } | "$spell" --lang en >"$tmp/out" 2>"$tmp/err"
check "10 MB input: its empty line" $'\nFive' "$(cat "$tmp/out")"
check "10 MB input: one short error line" \
  "vesker-spell: $too_long...: too long: 10000001 bytes (an input has at most 128)" "$(cat "$tmp/err")"

# Lines of every length up to the longest and past it, many of them cut by
# the ends of the chunks read: the same as the same inputs given as arguments
# (not under Wine, whose command line holds 32767 characters).
if [[ $(basename "$spell") != wine_spell.sh ]]; then
  for i in $(seq 1 4000); do printf '%*d\n' $((i % 140)) "$i"; done >"$tmp/widths"
  mapfile -t widths <"$tmp/widths"
  "$spell" --lang en <"$tmp/widths" >"$tmp/out" 2>"$tmp/err"
  "$spell" --lang en -- "${widths[@]}" >"$tmp/aout" 2>"$tmp/aerr"
  check "lines of every length" "$(cat "$tmp/aout")" "$(cat "$tmp/out")"
  check "lines of every length: messages" "$(cat "$tmp/aerr")" "$(cat "$tmp/err")"
  check "lines of every length: some too long" 308 "$(grep -c 'too long' "$tmp/err")"
fi

# A line larger than all the memory the program may have: skipped, not kept.
# The limit is ulimit -v; a build with the sanitizers reserves terabytes of
# address space for its shadow at start and so cannot start under it, and
# gets the sanitizers' own limit on the memory they map instead.
if [[ $(basename "$spell") != wine_spell.sh ]]; then
  limit_mb=64
  limited() {
    if (ulimit -v $((limit_mb * 1024)) && "$spell" 1 >/dev/null) 2>/dev/null; then
      (ulimit -v $((limit_mb * 1024)) && "$spell" "$@")
    else
      ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}mmap_limit_mb=$limit_mb "$spell" "$@"
    fi
  }
  { head -c $((4 * limit_mb << 20)) /dev/zero | tr '\0' 7; printf '\n5\n'; } |
    limited >"$tmp/out" 2>"$tmp/err"
  check "line larger than memory rc" 1 "$?"
  check "line larger than memory: its empty line" $'\nLima' "$(cat "$tmp/out")"
  check "line larger than memory: its message" \
    "vesker-spell: $too_long...: too long: $((4 * limit_mb << 20)) bytes (an input has at most 128)" \
    "$(head -c 300 "$tmp/err")"
fi

# Output that is lost ends the run at once with status 3 and says why. (Under
# Wine the wrapper's own output is what is tested, so only here.)
if [[ $(basename "$spell") != wine_spell.sh ]]; then
  for how in full closed; do
    for args in "1 2 3" "--help" "-"; do
      if [[ $args == - ]]; then
        if [[ $how == full ]]; then seq 1 100000 | "$spell" >/dev/full 2>"$tmp/err"; else seq 1 100000 | "$spell" >&- 2>"$tmp/err"; fi
      elif [[ $how == full ]]; then
        # shellcheck disable=SC2086
        "$spell" $args >/dev/full 2>"$tmp/err"
      else
        # shellcheck disable=SC2086
        "$spell" $args >&- 2>"$tmp/err"
      fi
      rc=$?
      check "stdout $how ($args) rc" 3 "$rc"
      want="vesker-spell: cannot write standard output: No space left on device"
      [[ $how == closed ]] && want="vesker-spell: cannot write standard output: Bad file descriptor"
      check "stdout $how ($args) message" "$want" "$(cat "$tmp/err")"
    done
  done
  # A reader that went away, with SIGPIPE ignored: endless input must not be
  # read into the void.
  (
    trap '' PIPE
    yes 123 2>/dev/null | timeout 20 "$spell" 2>"$tmp/err" | head -c 10 >/dev/null
    echo "${PIPESTATUS[1]}" >"$tmp/rc"
  )
  check "broken pipe rc" 3 "$(cat "$tmp/rc")"
  check "broken pipe message" "vesker-spell: cannot write standard output: Broken pipe" "$(cat "$tmp/err")"
  # Past a file size limit: status 3 and the reason, not death by SIGXFSZ.
  (
    ulimit -f 1
    seq 1 100000 | "$spell" >"$tmp/big" 2>"$tmp/err"
    echo "${PIPESTATUS[1]}" >"$tmp/rc"
  )
  check "file size limit rc" 3 "$(cat "$tmp/rc")"
  check "file size limit message" "vesker-spell: cannot write standard output: File too large" "$(cat "$tmp/err")"
  # A folder as standard input cannot be read.
  "$spell" <"$tmp" >"$tmp/out" 2>"$tmp/err"
  check "unreadable input rc" 3 "$?"
  check "unreadable input message" "vesker-spell: cannot read standard input: Is a directory" "$(cat "$tmp/err")"
fi

# Money words: the unit in agreement, the cents in words or as a cheque line.
run --lang en --currency USD 1 2 1,234.56 0.995
check "currency words" $'One Dollar\nTwo Dollars\nOne Thousand Two Hundred Thirty Four Dollars and Fifty Six Cents\nOne Dollar' "$out"
run --lang en --cheque on --currency usd --suffix Only 1,234.56
check "cheque line" "One Thousand Two Hundred Thirty Four Dollars and 56/100 Only" "$out"
run --currency idr 1.250.000,50
check "rupiah and sen" "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah Lima Puluh Sen" "$out"
run --lang sr --currency usd 5
check "no currency words in the language" "vesker-spell: 5: no words for the currency USD in this language" "$err"
run --lang sr-Cyrl --currency Rsd 21.22 2000
check "dinar and para" $'двадесет један динар и двадесет две паре\nдве хиљаде динара' "$out"
run --lang sr --currency rsd --cheque on 1
check "no cheque line in Serbian" "vesker-spell: 1: no cheque line in this language (it is English's)" "$err"

# "-" is standard input's lines in its place; after "--" it is a text.
printf '2\n3\n' | "$spell" 1 - 4 >"$tmp/out" 2>"$tmp/err"
check "dash reads standard input in its place" $'Satu\nDua\nTiga\nEmpat' "$(cat "$tmp/out")"
printf '2\n' | "$spell" -- - >"$tmp/out" 2>"$tmp/err"
check "dash after -- is a text" $'\n.' "$(cat "$tmp/out"; echo .)"
# Language tags in any letter case.
run --lang EN-GB 1000000
check "language tag in any case" "One Million" "$out"
run --lang=SR 2
check "language tag in any case, with =" "dva" "$out"

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all command-line checks passed"
