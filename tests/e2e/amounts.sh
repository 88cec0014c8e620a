#!/usr/bin/env bash
# Written amounts copied from another program (xclip) on a real X server: the
# clipboard comes back holding the words of the amount its writer meant, or
# the text left alone. With the default settings (Indonesian, the system's
# decimal separator "."), in English, with Indonesian Amounts on, and in
# English where the system writes decimals with ",".
#
# A text left alone: the other program logs each request it serves, so the
# test waits for the program to have read the text; the owner must then keep
# the clipboard a moment, and an amount copied after it must come back in
# words (the watcher takes texts in turn, so by then it was done with the
# first one, and words for it would have replaced it before).
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb
export LC_ALL=C.UTF-8

# What the program said, for a failure.
said() { [[ -s $E2E_TMP/$1/log ]] && sed 's/^/     | /' "$E2E_TMP/$1/log" | tail -n 20; }

# spelled TEXT WORDS: TEXT copied comes back as WORDS.
spelled() {
  copy "$1"
  if wait_clip "$2" 15; then echo "ok   $(printf '%q' "$1") -> $2"; else fail "$(printf '%q' "$1"): expected $2, clipboard holds $(printf '%q' "$(clip)")"; fi
}

# left_alone TEXT SENTINEL SENTINEL-WORDS: TEXT copied stays on the clipboard.
left_alone() {
  local log=$E2E_TMP/owner.log
  : >"$log" # there before the other program writes to it
  printf '%s' "$1" | xclip -selection clipboard -i -verbose >"$log" 2>&1 &
  local owner=$!
  local deadline=$((SECONDS + 15)) read=""
  while ((SECONDS <= deadline)); do
    grep -q "request number 2" "$log" && { read=yes; break; }
    sleep 0.05
  done
  if [[ -z $read ]]; then
    fail "$(printf '%q' "$1"): the program never read it"
    kill "$owner" 2>/dev/null
    return
  fi
  # Words for it would take the clipboard from its owner, which then ends.
  local kept=yes
  for _ in $(seq 20); do
    kill -0 "$owner" 2>/dev/null || { kept=""; break; }
    sleep 0.05
  done
  if [[ -z $kept ]]; then
    fail "$(printf '%q' "$1") was replaced by $(printf '%q' "$(clip)")"
    return
  fi
  copy "$2"
  if wait_clip "$3" 15; then
    echo "ok   $(printf '%q' "$1") left alone"
  else
    fail "$(printf '%q' "$1"): the amount copied after it was not spelled: $(printf '%q' "$(clip)")"
  fi
  wait "$owner" 2>/dev/null
}

# Default settings: Indonesian, only whole amounts have words.
start_vesker "$E2E_TMP/id"
spelled "1.250.000,00" "Satu Juta Dua Ratus Lima Puluh Ribu"
spelled "1,250" "Seribu Dua Ratus Lima Puluh"
spelled $'  250000\r\n' "Dua Ratus Lima Puluh Ribu"
spelled "1,250,000" "Satu Juta Dua Ratus Lima Puluh Ribu"
for text in "1,234.56" "12.50" "1.250" "081234567890" "192.168.1.1" "12.05.2026" "1,2,3" "007" \
  "12:30" "Rp 25,000"; do
  left_alone "$text" 7 Tujuh
  left_alone "$text" 8 Delapan # the same text again, after another
done
stop_vesker
check "Indonesian: ends cleanly" 0 "$VESKER_RC"
((E2E_FAILURES)) && said id

# English, from the settings file: decimal parts are spoken.
mkdir -p "$E2E_TMP/en"
printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n' >"$E2E_TMP/en/vesker.ini"
start_vesker "$E2E_TMP/en"
spelled "1,234.56" "One Thousand Two Hundred Thirty Four Point Five Six"
spelled "1.250.000,00" "One Million Two Hundred Fifty Thousand"
spelled "12,50" "Twelve Point Five"
spelled "0.5" "Zero Point Five"
spelled "-7" "minus Seven"
spelled "1,250" "One Thousand Two Hundred Fifty"
for text in "1.250" "1.23456" "1,250.000" "1.2.3" "00.5" "5." "1.234,56.78"; do
  left_alone "$text" 7 Seven
done
stop_vesker
check "English: ends cleanly" 0 "$VESKER_RC"
((E2E_FAILURES)) && said en

# Indonesian Amounts: the currency, ",-", and a lone separator before three
# digits groups thousands whatever the system says.
mkdir -p "$E2E_TMP/rp"
printf '[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n[Words]\r\nAmounts=Indonesian\r\n' >"$E2E_TMP/rp/vesker.ini"
start_vesker "$E2E_TMP/rp"
spelled "Rp 25,000" "Dua Puluh Lima Ribu"
spelled "IDR 5.000" "Lima Ribu"
spelled $'Rp\xc2\xa02.500' "Dua Ribu Lima Ratus"
spelled "Rp. 3.000,-" "Tiga Ribu"
spelled "1.250" "Seribu Dua Ratus Lima Puluh"
spelled "5.000 IDR" "Lima Ribu"
for text in "Rp 1.250.000,50" "Rp 12,5" "-5" "Rp 081234567890"; do
  left_alone "$text" 7 Tujuh
done
stop_vesker
check "Indonesian Amounts: ends cleanly" 0 "$VESKER_RC"
((E2E_FAILURES)) && said rp

# English where the system's decimal separator is ",": there a lone comma
# before three digits could be a decimal, and is left alone.
mkdir -p "$E2E_TMP/de"
printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n' >"$E2E_TMP/de/vesker.ini"
# Qt takes the decimal separator from the locale's name.
# (The shell itself need not know that locale: its warning is not shown.)
{
  unset LC_ALL
  export LANG=C.UTF-8 LC_NUMERIC=de_DE.UTF-8
} 2>/dev/null
start_vesker "$E2E_TMP/de"
{ export LC_ALL=C.UTF-8; } 2>/dev/null
spelled "1.250" "One Thousand Two Hundred Fifty"
spelled "12,5" "Twelve Point Five"
spelled "1.234,56" "One Thousand Two Hundred Thirty Four Point Five Six"
left_alone "1,250" 7 Seven
stop_vesker
check "decimal comma: ends cleanly" 0 "$VESKER_RC"
((E2E_FAILURES)) && said de
e2e_finish
