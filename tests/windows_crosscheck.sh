#!/usr/bin/env bash
# The Windows vesker-spell.exe, run under Wine, against the Linux build: for
# each language, some thousands of generated lines (whole numbers with and
# without commas, fractions up to 19 digits, exponents, signs, spaces, the
# currency limits and ties, bytes that are no number) must give the same words
# and the same messages. On Windows each line ends in CR LF (text mode), so the
# expected bytes are the Linux bytes with a CR before every LF, nothing else.
# Usage: windows_crosscheck.sh LINUX_SPELL WINE_RUN WINEPREFIX WIN_SPELL
set -uo pipefail
linux=$1 winerun=$2 prefix=$3 win=$4
export LC_ALL=C # "." on both: Wine takes its Windows locale (en-US) from it
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Fixed seed: the same sample every run, so a failure can be replayed.
awk -v Seed=20240611 '
function digits(n,   s, i) { s = ""; for (i = 0; i < n; i++) s = s int(rand() * 10); return s }
function pick(list,   a, n) { n = split(list, a, " "); return a[int(rand() * n) + 1] }
function commas(s,   r, i) { # commas at random places, sometimes as thousands groups
  if (rand() < 0.5) { r = ""; for (i = length(s); i > 3; i -= 3) r = "," substr(s, i - 2, 3) r; return substr(s, 1, i) r }
  r = ""; for (i = 1; i <= length(s); i++) { r = r substr(s, i, 1); if (rand() < 0.2) r = r "," } return r
}
BEGIN {
  srand(Seed)
  # Fixed cases: limits, ties, exponents, errors.
  n = split("0|1|-0|+7|922337203685477|922337203685477.5807|922337203685477.5808|-922337203685477.5808|" \
            "-922337203685477.5809|0.00005|0.00015|0.00025|0.000049999|1.23455|1.23465|12.5|-12.5|" \
            "1e3|1E-4|2.5e+2|1e14|1e15|9.22e14|1e-5|5e-5|1e|e5|1..2|.5|5.|.|-|+|--5|1-|" \
            " 12 |  7|1 2|12a|a12|0x10|$10|1,5|,,|,1,|1e1e1|99999999999999999999|0.1|0.2|0.3|" \
            "0.7|0.9999|1.0001|123456789.123456789|1e-400|1e400|00000000000000000000001|-.5|+.5", F, "|")
  for (i = 1; i <= n; i++) print F[i]
  print ""
  for (k = 0; k < 3500; k++) {
    r = rand()
    if (r < 0.25) { s = digits(int(rand() * 19) + 1); print (rand() < 0.5 ? commas(s) : s) }
    else if (r < 0.55) { print pick("- + - ") digits(int(rand() * 15) + 1) "." digits(int(rand() * 19) + 1) }
    else if (r < 0.7) { print digits(int(rand() * 6) + 1) pick(". .") digits(int(rand() * 4)) pick("e E e") pick("+ - -") int(rand() * 25) }
    else if (r < 0.8) { print pick("  ") digits(int(rand() * 9) + 1) "." digits(int(rand() * 6)) pick("    ") }
    else if (r < 0.9) { print digits(int(rand() * 12) + 1) "." digits(4) pick("5 50 51 49") }
    else { s = ""; m = int(rand() * 12); for (i = 0; i < m; i++) s = s sprintf("%c", 32 + int(rand() * 95)); print s }
  }
}' >"$tmp/in"
lines=$(wc -l <"$tmp/in")

crlf() { LC_ALL=C perl -pe 's/\n/\r\n/g' "$1"; }

for opts in "--lang id" "--lang en" "--lang en-gb" "--lang sr" "--lang sr-cp1250" \
  "--lang en --ignore-one" "--lang sr --ignore-one"; do
  # shellcheck disable=SC2086
  "$linux" $opts <"$tmp/in" >"$tmp/lo" 2>"$tmp/le"
  lrc=$?
  # shellcheck disable=SC2086
  "$winerun" "$prefix" "$win" $opts <"$tmp/in" >"$tmp/wo" 2>"$tmp/we"
  wrc=$?
  [[ $lrc == "$wrc" ]] || fail "$opts: exit status $wrc, Linux $lrc"
  [[ $(wc -l <"$tmp/lo") == "$lines" ]] || fail "$opts: Linux gave $(wc -l <"$tmp/lo") lines for $lines"
  if ! cmp -s <(crlf "$tmp/lo") "$tmp/wo"; then
    fail "$opts: standard output differs (Linux with CR LF, then Windows):"
    diff <(crlf "$tmp/lo" | tr -d '\r') <(tr -d '\r' <"$tmp/wo") | head -n 10
  fi
  if ! cmp -s <(crlf "$tmp/le") "$tmp/we"; then
    fail "$opts: standard error differs (Linux with CR LF, then Windows):"
    diff <(crlf "$tmp/le" | tr -d '\r') <(tr -d '\r' <"$tmp/we") | head -n 10
  fi
  echo "$opts: $lines lines, $(grep -c . "$tmp/lo") spelled, $(wc -l <"$tmp/le") messages"
done

# Inputs as arguments go through the Windows command line and back.
args=(1,250,000 12.5 -5 0.00015 1e3 "1 2" ,, 922337203685477.5808)
"$linux" --lang en "${args[@]}" >"$tmp/lo" 2>"$tmp/le"
lrc=$?
"$winerun" "$prefix" "$win" --lang en "${args[@]}" >"$tmp/wo" 2>"$tmp/we"
wrc=$?
[[ $lrc == "$wrc" ]] || fail "arguments: exit status $wrc, Linux $lrc"
cmp -s <(crlf "$tmp/lo") "$tmp/wo" || fail "arguments: standard output differs"
cmp -s <(crlf "$tmp/le") "$tmp/we" || fail "arguments: standard error differs"

# The separator is the user's decimal symbol from Regional Settings: in a
# prefix of its own (a copy, made once) the symbol is set to "," as Control
# Panel would; the comma is then the fraction's, so "12,5" reads as twelve and
# a half, and "12.5" and the grouped "1,250,000" are no numbers there.
comma=$prefix-comma
if [[ ! -e $comma/.vesker-comma ]]; then
  (
    flock 9
    if [[ ! -e $comma/.vesker-comma ]]; then
      # Hard links: the system files are only read; the registry files are
      # copied, so that the new setting stays in the copy.
      rm -rf "$comma" && cp -al "$prefix" "$comma" &&
        for f in "$prefix"/*.reg; do cp --remove-destination "$f" "$comma/"; done &&
        "$winerun" "$comma" reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f \
          >/dev/null && touch "$comma/.vesker-comma"
    fi
  ) 9>"$comma.copy-lock"
fi
# Under a decimal comma a lone comma is the decimals' ("12,5"), a lone point
# too where it is not before three digits ("12.5"); groups of thousands
# keep their meaning ("1,250,000"), and a lone comma before three digits
# ("1,250") could be either and is refused.
"$winerun" "$comma" "$win" --lang en 12,5 12.5 1,250,000 1,250 >"$tmp/wo" 2>"$tmp/we"
wrc=$?
[[ $wrc == 1 ]] || fail "decimal comma: exit status $wrc"
cmp -s <(printf 'Twelve Point Five\r\nTwelve Point Five\r\nOne Million Two Hundred Fifty Thousand\r\n\r\n') "$tmp/wo" ||
  fail "decimal comma: output $(od -An -c "$tmp/wo")"
cmp -s <(printf "vesker-spell: 1,250: could be read two ways: here one separator before three digits may group thousands or mark decimals; write the amount without it, or with its cents\r\n") "$tmp/we" ||
  fail "decimal comma: message $(cat "$tmp/we")"

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "Windows and Linux vesker-spell agree"
