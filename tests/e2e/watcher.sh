#!/usr/bin/env bash
# The clipboard watcher against another program on a real X server.
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb

# Defaults: Indonesian, checking on. A copied amount comes back in words.
start_vesker "$E2E_TMP/a"
copy "1,250,000"
if wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 6; then echo "ok   copied amount spelled"; else fail "copied amount spelled: clipboard holds $(clip)"; fi
sleep 3.2 # two more ticks: the words stay
check "next ticks leave the words" "Satu Juta Dua Ratus Lima Puluh Ribu" "$(clip)"
copy "hello"
sleep 1.7
check "words are left alone" "hello" "$(clip)"
# Longer than the 19 characters examined: left alone, never cut and spelled;
# the longest grouped amount with a spreadsheet's line end is spelled whole.
copy "1,234,567,890,123,456"
sleep 3.2
check "a longer number is left alone" "1,234,567,890,123,456" "$(clip)"
copy $'999,999,999,999,999\r\n'
wait_clip "Sembilan Ratus Sembilan Puluh Sembilan Trilyun Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan" 6 ||
  fail "the longest amount with CR LF: $(clip)"
# Dots that group thousands and a comma before zero cents: the whole amount.
copy "1.250.000,00"
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 6 || fail "1.250.000,00 as 1,250,000: $(clip)"
stop_vesker
check "SIGTERM ends cleanly" 0 "$VESKER_RC"
check "SIGTERM saves the settings" $'[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=0\r\nZLeft=0\r' \
  "$(cat "$E2E_TMP/a/vesker.ini" 2>/dev/null)"

# English from the settings file, at a saved position.
mkdir -p "$E2E_TMP/b"
printf '[General]\r\nLanguage=English\r\n[Form]\r\nZTop=120\r\nZLeft=300\r\n' >"$E2E_TMP/b/vesker.ini"
start_vesker "$E2E_TMP/b"
wid=$(main_window)
check "opens at the saved position" "300 120" "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')"
copy "1,250,000"
wait_clip "One Million Two Hundred Fifty Thousand" 6 || fail "English from settings: $(clip)"
# SIGINT and a second SIGTERM during shutdown both end through the same save.
kill -INT "$VESKER_PID"; kill -TERM "$VESKER_PID" 2>/dev/null
stop_vesker
check "SIGINT saves" "Language=English" "$(grep -a Language "$E2E_TMP/b/vesker.ini" | tr -d '\r')"
check "SIGINT keeps the position" "ZLeft=300" "$(grep -a ZLeft "$E2E_TMP/b/vesker.ini" | tr -d '\r')"

# Checking off: nothing is read and nothing replaced.
mkdir -p "$E2E_TMP/c"
printf '[General]\r\nCheckClipboard=FALSE\r\n' >"$E2E_TMP/c/vesker.ini"
start_vesker "$E2E_TMP/c"
copy "42"
sleep 3.2
check "checking off leaves the clipboard" "42" "$(clip)"
stop_vesker
check "checking off is saved" "CheckClipboard=FALSE" "$(grep -a CheckClipboard "$E2E_TMP/c/vesker.ini" | tr -d '\r')"

e2e_finish
