#!/usr/bin/env bash
# The window on a screen of 192 dpi (Xft.dpi, as desktops set it for a HiDPI
# screen): drawn twice as large, the hot areas where the doubled skin paints
# its buttons, the words in the output box as whole as at 96 dpi.
VESKER_BIN=$1
SHOTS=${2:-}
source "$(dirname "$0")/lib.sh"
size() { xwininfo -id "$1" | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w "x" h}'; }
# Among the longest English words the watcher spells (it drops the dots).
longest=-777777777777777
suffix="Dollars and No Cents Only"
for f in a b; do mkdir -p "$E2E_TMP/$f"; printf '[Words]\r\nSuffix=%s\r\n' "$suffix" >"$E2E_TMP/$f/vesker.ini"; done
words="minus Seven Hundred Seventy Seven Trillion Seven Hundred Seventy Seven Billion Seven Hundred Seventy Seven Million Seven Hundred Seventy Seven Thousand Seven Hundred Seventy Seven $suffix"

# 96 dpi: the reference.
start_xvfb
start_vesker "$E2E_TMP/a"
wid=$(main_window)
check "96 dpi: the window's size" "400x201" "$(size "$wid")"
xdotool mousemove 300 20 click 1 # "English"
copy "$longest"
wait_clip "$words" 6 ||
  fail "96 dpi: the longest words: $(clip)"
sleep 0.3
/usr/bin/import -window root -crop 241x81+144+104 +repage "$E2E_TMP/box96.png"
read -r lines96 first96 last96 _ < <(text_lines "$E2E_TMP/box96.png")
stop_vesker
kill "$XVFB_PID"

# 192 dpi. -noreset: the resource stays when xprop, its last client, leaves.
start_xvfb -noreset
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
start_vesker "$E2E_TMP/b"
wid=$(main_window)
check "192 dpi: the window doubles" "800x402" "$(size "$wid")"
# The English hot area, where the doubled skin paints it.
xdotool mousemove 600 40 click 1
copy "5"
wait_clip "Five $suffix" 6 && echo "ok   192 dpi: the English hot area switches the language" ||
  fail "192 dpi: the English hot area switches the language: $(clip)"
copy "$longest"
wait_clip "$words" 6 ||
  fail "192 dpi: the longest words: $(clip)"
sleep 0.3
/usr/bin/import -window root -crop 800x402+0+0 +repage "$E2E_TMP/window192.png"
/usr/bin/convert "$E2E_TMP/window192.png" -crop 482x162+288+208 +repage "$E2E_TMP/box192.png"
read -r lines192 first192 last192 _ < <(text_lines "$E2E_TMP/box192.png")
check "192 dpi: as many lines of words as at 96 dpi ($lines96)" "$lines96" "$lines192"
((lines96 >= 5)) || fail "96 dpi: the longest words take $lines96 lines"
# Whole: the last line ends inside the box, with room below it, at both sizes.
((last96 < 80)) && echo "ok   96 dpi: the last line ends at row $last96 of 81" || fail "96 dpi: the last line ends at row $last96"
((last192 < 161)) && echo "ok   192 dpi: the last line ends at row $last192 of 162" || fail "192 dpi: the last line ends at row $last192"
[[ -n $SHOTS ]] && cp "$E2E_TMP/window192.png" "$SHOTS"
stop_vesker
e2e_finish
