#!/usr/bin/env bash
# vesker.exe under Wine on a virtual X display, as a Windows user meets it:
# numbers copied in an X program (xclip) come back as words, the icon docks in
# a notification area (trayer, started first: an icon added before a host
# exists stays in Wine's own tray window), its menu, minimising, starting
# minimised, the settings file beside the program after Exit, after the end
# of the session and after a forced end during a save, the Words options (from
# the file, the submenu and the suffix dialog), and a clipboard that
# another program (win-helper) holds open. Saves a screenshot of the window.
# Usage: wine_window.sh VESKER.EXE WIN-HELPER.EXE WINE-RUN PREFIX SCREENSHOT.png
VESKER_EXE=$1
HELPER_EXE=$2
WINE_RUN=$3
PREFIX=$4
SHOT=$5
source "$(dirname "$0")/lib.sh"

WINESERVER=
for w in /usr/lib/wine/wineserver wineserver; do
  if command -v "$w" >/dev/null 2>&1; then WINESERVER=$(command -v "$w"); break; fi
done
wine_cleanup() {
  [[ -n $WINESERVER && -d $PREFIX ]] && WINEPREFIX=$PREFIX "$WINESERVER" -k 2>/dev/null
  e2e_cleanup
}
trap wine_cleanup EXIT

# The prefix is the test's own, made once: without a window manager, Wine's
# managed windows stall about 2 s whenever one is hidden (Managed=N).
"$WINE_RUN" "$PREFIX" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
  { echo "FAIL the Wine prefix could not be set up"; exit 1; }
# Nothing left running in it from an earlier run.
WINEPREFIX=$PREFIX "$WINESERVER" -k 2>/dev/null
WINEPREFIX=$PREFIX "$WINESERVER" -w
start_xvfb
ROOT_WINDOW=$(xwininfo -root | awk '/Window id/{print $4}')
wine_x() { VESKER_WINE_DISPLAY=1 "$WINE_RUN" "$PREFIX" "$@"; }

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State/{print $NF}'; }
# The program's other windows on the screen, each titled "Vesker" as the main
# window is (menus, dialogs, boxes): every visible one but the main window.
other_windows() { xdotool search --onlyvisible --name '^Vesker$' 2>/dev/null | grep -vx "${WID:-none}"; }
position() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}'; }
# The docked icon: Wine's tray window inside trayer's panel.
icon_center() {
  xwininfo -root -tree | awk '/"panel"/ { p = 1; next }
    p && /"explorer.exe"/ && /^         / {
      n = split($0, f, " "); split(f[n - 1], s, "[x+]"); split(f[n], a, "+")
      print a[2] + int(s[1] / 2), a[3] + int(s[2] / 2); exit }'
}
wait_icon() {
  for _ in $(seq 100); do
    ICON=$(icon_center)
    [[ -n $ICON ]] && return 0
    sleep 0.1
  done
  return 1
}
# Until the last program's icon has left the panel (up to 5 s), so that the
# next start's icon is the one found.
wait_no_icon() {
  for _ in $(seq 50); do
    [[ -z $(icon_center) ]] && return 0
    sleep 0.1
  done
  return 1
}
# menu KEYS...: opens the icon's menu with a right click and types the keys
# into it (keys reach a Wine window only with the focus).
menu_open() {
  sleep 0.5 # a right click straight after a double click may open nothing
  MENU=
  # A click on a freshly docked icon is sometimes lost, and on a loaded
  # machine one just after a menu closed too (seen once in a dozen runs).
  for _ in 1 2 3 4 5; do
    # Where the icon is now: a loaded machine may still have shown the last
    # program's icon when this one's was looked for.
    local now
    now=$(icon_center)
    [[ -n $now ]] && ICON=$now
    # Another program in front first, as when a user turns to the tray from
    # their work: a click on the icon while one of Vesker's windows has the
    # focus deactivates it, and Wine hands that on through the X server's
    # focus, which on a loaded machine comes after the menu has opened and
    # closes it within milliseconds (each try's menu was seen mapped and
    # unmapped within 15 ms on two busy cores; Windows orders the
    # deactivation before the icon's message).
    xdotool windowfocus "$ROOT_WINDOW"
    # From elsewhere: a click where the pointer already rests may be lost.
    xdotool mousemove 500 700 sleep 0.1 mousemove $ICON sleep 0.1 click 3
    # Two cores beside busy neighbours took more than 2 s to show it.
    for _ in $(seq 100); do
      MENU=$(other_windows | head -n1)
      [[ -n $MENU ]] && break 2
      sleep 0.05
    done
  done
  [[ -n $MENU ]] || { fail "the menu opens"; return 1; }
  sleep 0.3
  xdotool windowfocus "$MENU"
}
menu() {
  menu_open && xdotool key "$@"
  sleep 0.6
}
wait_map() { # WINDOW STATE SECONDS
  local deadline=$((SECONDS + $3))
  while ((SECONDS <= deadline)); do
    [[ $(map_state "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}
start_trayer() {
  trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 32 \
    --SetDockType false >/dev/null 2>&1 &
  TRAYER_PID=$!
  E2E_PIDS+=($TRAYER_PID)
  sleep 0.5
}
# start_exe FOLDER [minimised]: runs a copy of vesker.exe from FOLDER; VESKER_PID
# is the Wine process running it (or win-helper's, which waits for it).
start_exe() {
  mkdir -p "$1"
  cp "$VESKER_EXE" "$1/vesker.exe"
  if [[ ${2:-} == minimised ]]; then
    cp "$HELPER_EXE" "$1/win-helper.exe"
    (cd "$1" && VESKER_WINE_DISPLAY=1 exec "$WINE_RUN" "$PREFIX" ./win-helper.exe start-minimised vesker.exe >"$1/log" 2>&1) &
  else
    (cd "$1" && VESKER_WINE_DISPLAY=1 exec "$WINE_RUN" "$PREFIX" ./vesker.exe >"$1/log" 2>&1) &
  fi
  VESKER_PID=$!
  E2E_PIDS+=($VESKER_PID)
  # Wine's own windows of the program carry its title too: a start that
  # shows its window is found by the one on the screen.
  local shown=--onlyvisible
  [[ ${2:-} == minimised ]] && shown=
  for _ in $(seq 300); do
    WID=$(main_window $shown)
    [[ -n $WID ]] && return 0
    sleep 0.05
  done
  fail "the window did not appear"
  cat "$1/log"
  return 1
}
wait_end() {
  for _ in $(seq 150); do kill -0 "$VESKER_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$VESKER_PID" 2>/dev/null; then VESKER_RC=running; return; fi
  wait "$VESKER_PID" 2>/dev/null
  VESKER_RC=$?
}
settings() { tr -d '\r' <"$1/VESKER.Ini" | paste -sd' '; }
# Rows of a menu's picture that hold text and rows that are separators (a
# gray line one or two pixels high, not the frame), each run of rows counted
# once: "TEXT SEPARATORS".
menu_rows() {
  /usr/bin/convert "$1" -colorspace Gray -depth 8 txt:- | awk -F'[,: ]+' '
    NR > 1 && $1 >= 40 && $1 <= 130 { y = $2; v = $4 + 0; n[y]++; if (v < 100) d[y]++; if (v >= 120 && v <= 200) g[y]++ }
    END {
      for (last = 0; (last + 1) in n; last++) {}
      for (y = 2; y <= last - 2; y++) {
        t = d[y] > 0 && g[y] < n[y] * 0.8; s = g[y] >= n[y] * 0.8
        if (t && !pt) texts++
        if (s) run++; else { if (run >= 1 && run <= 2) seps++; run = 0 }
        pt = t }
      print texts + 0, seps + 0 }'
}

start_trayer

# The first start: no settings file, Indonesian, the icon docks.
start_exe "$E2E_TMP/a" || exit 1
wait_map "$WID" IsViewable 10 && echo "ok   the window shows" || fail "the window shows"
check "at the top-left corner" "0 0" "$(position "$WID")"
# What the taskbar and Alt+Tab show: the program's title, nothing appended.
check "the title is the program's own" "Vesker" "$(xdotool getwindowname "$WID")"
wait_icon && echo "ok   the icon docks" || fail "the icon docks"
copy "1,250,000"
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 6 && echo "ok   a number copied in X comes back in words" ||
  fail "a number copied in X comes back in words: $(clip)"
sleep 0.3
import -window "$WID" "$SHOT" && echo "ok   screenshot saved: $SHOT" || fail "screenshot"

# The menu: eight items (Show, Hide, Set Language, Words, Check Clipboard,
# Start at Login, About Vesker, Exit), three separators, and the two
# languages in the submenu.
menu_open && import -window "$MENU" "$E2E_TMP/menu.png" &&
  check "the menu's items and separators" "8 3" "$(menu_rows "$E2E_TMP/menu.png")"
xdotool key Down Down Down Right
sleep 0.6
SUBMENU=$(other_windows | grep -v "^$MENU\$" | head -n1)
if [[ -n $SUBMENU ]]; then
  import -window "$SUBMENU" "$E2E_TMP/submenu.png"
  check "the language submenu's items" "2 0" "$(menu_rows "$E2E_TMP/submenu.png")"
else
  fail "the language submenu opens"
fi
xdotool key Escape
sleep 0.3
for _ in $(seq 20); do
  open=$(other_windows | head -n1)
  [[ -z $open ]] && break
  xdotool windowfocus "$open" key Escape
  sleep 0.2
done

menu_item "Hide Window"
wait_map "$WID" IsUnMapped 3 && echo "ok   Hide Window hides the window" || fail "Hide Window hides the window"
copy "21"
wait_clip "Dua Puluh Satu" 6 && echo "ok   hidden, the watcher still converts" ||
  fail "hidden, the watcher still converts: $(clip)"
menu_item "Show Window"
wait_map "$WID" IsViewable 3 && echo "ok   Show Window shows it" || fail "Show Window shows it"
menu_item "Hide Window"
xdotool mousemove $ICON click --repeat 2 --delay 80 1
wait_map "$WID" IsViewable 3 && echo "ok   a double click on the icon shows it" ||
  fail "a double click on the icon shows it"
wine_x "$HELPER_EXE" minimise "Vesker" >/dev/null 2>&1
wait_map "$WID" IsUnMapped 3
sleep 0.3
# Hidden, not only minimised: Windows itself says the window is not visible.
check "minimising hides into the tray" 0 "$(wine_x "$HELPER_EXE" visible "Vesker" | tr -d '\r')"
xdotool mousemove $ICON click --repeat 2 --delay 80 1
wait_map "$WID" IsViewable 3 || fail "shown again after minimising"

# The notification area restarts: the icon comes back.
kill "$TRAYER_PID"
sleep 0.5
start_trayer
wait_icon && echo "ok   the icon docks again when the notification area restarts" ||
  fail "the icon docks again when the notification area restarts"

menu_item "Set Language" English
copy "5"
wait_clip "Five" 6 && echo "ok   the menu switches to English" || fail "the menu switches to English: $(clip)"
menu_item Exit
wait_end
check "Exit ends the program" 0 "$VESKER_RC"
check "Exit writes the whole settings file beside the program" \
  "[General] Language=English CheckClipboard=TRUE [Form] ZTop=0 ZLeft=0" "$(settings "$E2E_TMP/a")"

# English and a position from the settings file; the end of the session saves.
mkdir -p "$E2E_TMP/b"
printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=40\r\nZLeft=50\r\n' >"$E2E_TMP/b/VESKER.Ini"
start_exe "$E2E_TMP/b" || exit 1
wait_map "$WID" IsViewable 10
check "the position from the settings file" "50 40" "$(position "$WID")"
copy "7"
wait_clip "Seven" 6 && echo "ok   English from the settings file" || fail "English from the settings file: $(clip)"
xdotool mousemove --window "$WID" 220 20 click 1 # the "Indonesia" hot area
copy "8"
wait_clip "Delapan" 6 || fail "the Indonesia hot area: $(clip)"
WINEPREFIX=$PREFIX WINEDEBUG=-all VESKER_WINE_DISPLAY=1 "$WINE_RUN" "$PREFIX" wineboot --end-session >/dev/null 2>&1
wait_end
check "the end of the session saves the language chosen" \
  "[General] Language=Indonesia CheckClipboard=TRUE [Form] ZTop=40 ZLeft=50" "$(settings "$E2E_TMP/b")"

# Show command 7 (a shortcut set to run minimised): straight into the tray.
start_exe "$E2E_TMP/c" minimised || exit 1
wait_icon && echo "ok   started minimised, the icon docks" || fail "started minimised, the icon docks"
sleep 1.5
check "started minimised, the window stays hidden" 0 \
  "$(wine_x "$HELPER_EXE" visible "Vesker" | tr -d '\r')"
xdotool mousemove $ICON click --repeat 2 --delay 80 1
wait_map "$WID" IsViewable 3 && echo "ok   started minimised, a double click shows it" ||
  fail "started minimised, a double click shows it"
menu_item Exit
wait_end
check "started minimised, Exit ends it" 0 "$VESKER_RC"

# --version prints the About text, as vesker-spell.exe does.
about=$("$WINE_RUN" "$PREFIX" "$VESKER_EXE" --version | tr -d '\r')
check "vesker.exe --version names the version" "Vesker " "$(head -c 7 <<<"$about")"
check "vesker.exe and vesker-spell.exe --version say the same" "$about" \
  "$("$WINE_RUN" "$PREFIX" "$(dirname "$VESKER_EXE")/vesker-spell.exe" --version | tr -d '\r')"

# One copy at a time: a second start shows the first copy's window and ends.
e="$E2E_TMP/e f"
start_exe "$e" || exit 1
first=$VESKER_PID
wait_icon || fail "the icon docks for one copy at a time"
menu_item "Hide Window"
wait_map "$WID" IsUnMapped 3 || fail "hidden before the second start"
(cd "$e" && VESKER_WINE_DISPLAY=1 timeout 30 "$WINE_RUN" "$PREFIX" ./vesker.exe >"$e/later.log" 2>&1)
check "a second start ends with status 0" 0 "$?"
wait_map "$WID" IsViewable 5 && echo "ok   a second start shows the first copy's window" ||
  fail "a second start shows the first copy's window"
check "one window" 1 "$(vesker_windows | wc -l)"

# Start at Login: the Run value, the program's path quoted (a space in it).
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
menu_item "Start at Login"
windows_path="Z:${e//\//\\}\\vesker.exe"
check "Start at Login writes the Run value" "\"$windows_path\" --tray" \
  "$("$WINE_RUN" "$PREFIX" reg query "$run_key" /v Vesker 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *Vesker *REG_SZ *//p')"
menu_item Exit
wait_end
check "Exit ends it" 0 "$VESKER_RC"
# As at login: the system starts the command line, and the program stays in the tray.
wine_x "$HELPER_EXE" run-at-login >"$e/run.log" 2>&1
check "the Run value starts it" 0 "$?"
# Started hidden, its window may never have reached the X server: the icon
# says that it runs.
wait_icon && echo "ok   started at login, the icon docks" ||
  fail "started at login, the icon docks: $(cat "$e/run.log")"
sleep 1.5
check "started at login, the window stays hidden" 0 \
  "$(wine_x "$HELPER_EXE" visible "Vesker" | tr -d '\r')"
menu_item "Start at Login" # again: off
"$WINE_RUN" "$PREFIX" reg query "$run_key" /v Vesker >/dev/null 2>&1 &&
  fail "Start at Login again removes the Run value" || echo "ok   Start at Login again removes the Run value"
menu_item Exit
for _ in $(seq 100); do [[ -z $(main_window) && -z $(icon_center) ]] && break; sleep 0.1; done
check "started at login, Exit ends it" "" "$(main_window)$(icon_center)"

# A forced end (TerminateProcess, as the task manager's) at moments spread over
# a save: a large settings file (other sections are kept) makes the save take
# a while. Afterwards the file is the old one or the new one, whole.
mkdir -p "$E2E_TMP/d"
{
  printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=0\r\nZLeft=0\r\n[Notes]\r\n'
  for i in $(seq 200000); do printf 'line%06d=kept as it was written, every byte of it\r\n' "$i"; done
} >"$E2E_TMP/d/VESKER.Ini"
kept() { grep -av -E '^(Language|CheckClipboard|ZTop|ZLeft)=' "$1" | md5sum; }
expected=$(kept "$E2E_TMP/d/VESKER.Ini")
whole=0
rounds=6
for round in $(seq $rounds); do
  start_exe "$E2E_TMP/d" || break
  wait_map "$WID" IsViewable 10
  [[ $((round % 2)) == 0 ]] && xdotool mousemove --window "$WID" 300 20 click 1 # English
  [[ $((round % 2)) == 1 ]] && xdotool mousemove --window "$WID" 220 20 click 1 # Indonesia
  sleep 0.3
  xdotool mousemove --window "$WID" 380 20 click 1 # the close hot area: the save begins
  sleep "0.$((round * 15))"
  kill -9 "$VESKER_PID" 2>/dev/null
  wait "$VESKER_PID" 2>/dev/null
  file=$E2E_TMP/d/VESKER.Ini
  if [[ $(kept "$file") == "$expected" ]] &&
    [[ $(grep -ac -E '^(Language=(English|Indonesia)|CheckClipboard=TRUE|ZTop=0|ZLeft=0)'$'\r''?$' "$file") == 4 ]]; then
    whole=$((whole + 1))
  else
    fail "round $round: the settings file is not whole after a forced end"
    ls -la "$E2E_TMP/d"
  fi
done
check "the settings file whole after forced ends during saves" "$rounds" "$whole"

# The Words options: read from VESKER.Ini (an invoice amount and a suffix),
# a radio item of the menu's Words submenu, the suffix dialog; all kept.
mkdir -p "$E2E_TMP/w"
printf '[General]\r\nLanguage=Indonesia\r\n[Words]\r\nAmounts=Indonesian\r\nSuffix=Rupiah\r\n' >"$E2E_TMP/w/VESKER.Ini"
start_exe "$E2E_TMP/w" || exit 1
wait_icon || fail "the icon docks for the Words options"
copy "Rp 1.250.000,00"
# Room for one read of xclip that hangs until its timeout (5 s) while Wine
# changes the clipboard.
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah" 12 && echo "ok   an invoice amount and the suffix from VESKER.Ini" ||
  fail "an invoice amount and the suffix from VESKER.Ini: $(clip)"
menu_item Words "UPPER CASE"
wait_clip "SATU JUTA DUA RATUS LIMA PULUH RIBU Rupiah" 12 && echo "ok   Words > UPPER CASE converts again" ||
  fail "Words > UPPER CASE converts again: $(clip)"
menu_item Words Suffix...
DIALOG=
for _ in $(seq 40); do
  DIALOG=$(other_windows | head -n1)
  [[ -n $DIALOG ]] && break
  sleep 0.1
done
[[ -n $DIALOG ]] && xdotool windowfocus "$DIALOG" key ctrl+a type --delay 30 "Rupiah Saja"
xdotool key Return
wait_clip "SATU JUTA DUA RATUS LIMA PULUH RIBU Rupiah Saja" 12 && echo "ok   the suffix dialog" ||
  fail "the suffix dialog: $(clip)"
menu_item Exit
wait_end
check "Words: ends cleanly" 0 "$VESKER_RC"
check "Words: VESKER.Ini keeps the choices" \
  "[General] Language=Indonesia CheckClipboard=TRUE [Words] Amounts=Indonesian Suffix=Rupiah Saja Case=Upper [Form] ZTop=0 ZLeft=0" \
  "$(settings "$E2E_TMP/w")"

# The output box with Windows' faces: capitals and a long suffix make the
# longest words longer than the box. They are drawn at 10 px or more (a line
# pitch of 12 px or more), and a scroll bar beside the box brings their end
# into view, whole.
mkdir -p "$E2E_TMP/f"
printf '[General]\r\nLanguage=English\r\n[Words]\r\nCase=Upper\r\nSuffix=DOLLARS ONLY, PAID IN FULL BY THE BUYER TO THE SELLER TODAY\r\n' >"$E2E_TMP/f/VESKER.Ini"
start_exe "$E2E_TMP/f" || exit 1
wait_map "$WID" IsViewable 10
copy "-777777777777777"
wait_clip "MINUS SEVEN HUNDRED SEVENTY SEVEN TRILLION SEVEN HUNDRED SEVENTY SEVEN BILLION SEVEN HUNDRED SEVENTY SEVEN MILLION SEVEN HUNDRED SEVENTY SEVEN THOUSAND SEVEN HUNDRED SEVENTY SEVEN DOLLARS ONLY, PAID IN FULL BY THE BUYER TO THE SELLER TODAY" 12 ||
  fail "the longest words with a suffix: $(clip)"
sleep 0.5
import -window "$WID" -crop 241x81+144+104 +repage "$E2E_TMP/box-top.png"
# The words only, left of the scroll bar.
read -r lines first last top < <(text_lines "$E2E_TMP/box-top.png[215x81+0+0]")
pitch=$(((top - first) / (lines > 1 ? lines - 1 : 1)))
((lines >= 5 && pitch >= 12)) && echo "ok   long words: $lines lines in sight, $pitch px apart (10 px or more)" ||
  fail "long words: $lines lines in sight, $pitch px apart"
# The scroll bar: its down arrow at the box's bottom right.
xdotool mousemove --window "$WID" 377 178 sleep 0.2 click --repeat 12 --delay 60 1
sleep 0.5
import -window "$WID" -crop 241x81+144+104 +repage "$E2E_TMP/box-end.png"
read -r lines_end first_end last_end _ < <(text_lines "$E2E_TMP/box-end.png[215x81+0+0]")
differ=$(/usr/bin/compare -metric AE "$E2E_TMP/box-top.png[215x81+0+0]" "$E2E_TMP/box-end.png[215x81+0+0]" null: 2>&1)
((differ > 100)) && echo "ok   the scroll bar moves the words" || fail "the scroll bar moves the words ($differ pixels differ)"
((last_end < 80)) && echo "ok   scrolled to the end, the last line is whole (ends at row $last_end of 81)" ||
  fail "scrolled to the end, the last line ends at row $last_end of 81"
cp "$E2E_TMP/box-top.png" "${SHOT%.png}-long-words-top.png" 2>/dev/null
cp "$E2E_TMP/box-end.png" "${SHOT%.png}-long-words-end.png" 2>/dev/null
# Ended by the close hot area, away from the scroll bar's clicks.
xdotool mousemove --window "$WID" 380 20 sleep 0.2 click 1
wait_end
check "long words: ends cleanly" 0 "$VESKER_RC"

# The field's system caret (an invisible one, which Qt keeps at the text
# cursor for input methods and magnifiers) blinks on a timer of the window's
# thread for as long as it is shown: it blinks while the field's cursor
# does, and no longer once the cursor stands still (10 s after the last key
# or click) or the window is left. Wine's own trace of the messages the
# thread takes counts the blinks.
mkdir -p "$E2E_TMP/k"
export VESKER_WINEDEBUG=+msg
start_exe "$E2E_TMP/k" || exit 1
unset VESKER_WINEDEBUG
wait_map "$WID" IsViewable 10
blinks() { grep -c 'WM_SYSTIMER.* wp ffff ' "$E2E_TMP/k/log"; }
blinks_over() { # SECONDS: the caret's blinks in that time
  local before
  before=$(blinks)
  sleep "$1"
  echo $(($(blinks) - before))
}
# The key has reached the field once its words are on the clipboard; a
# start traced message by message (slow under load) may take a first click
# before its field does: click and type again until it has.
reached=no
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$WID" 250 72 click 1
  xdotool windowfocus "$WID" key ctrl+a type 9
  if wait_clip "Sembilan" 4; then reached=yes; break; fi
done
typed=$SECONDS
[[ $reached == yes ]] || fail "the caret's start: typing did not reach the field: $(clip)"
n=$(blinks_over 1.5)
((n > 0)) && echo "ok   the system caret blinks while typing ($n blinks in 1.5 s)" ||
  fail "the system caret blinks while typing: no blink in 1.5 s"
sleep $((typed + 11 - SECONDS))
check "the system caret stands still with the field's cursor" 0 "$(blinks_over 1.5)"
xdotool windowfocus "$WID" type 9
wait_clip "Sembilan Puluh Sembilan" 10 || fail "a key after the caret stood still: $(clip)"
n=$(blinks_over 1.5)
((n > 0)) && echo "ok   a key brings its blinking back ($n blinks in 1.5 s)" ||
  fail "a key brings its blinking back: no blink in 1.5 s"
xmessage -geometry +500+500 "another program" >/dev/null 2>&1 &
other=$!
E2E_PIDS+=($other)
for _ in $(seq 50); do
  OTHER=$(xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n1)
  [[ -n $OTHER ]] && break
  sleep 0.1
done
xdotool windowfocus "$OTHER"
sleep 0.5
check "the system caret stands still once the window is left" 0 "$(blinks_over 1.5)"
kill "$other" 2>/dev/null
wait_clip "Sembilan Puluh Sembilan" 6 && echo "ok   typed while the caret stood still: words of 99" ||
  fail "typed while the caret stood still: $(clip)"
xdotool mousemove --window "$WID" 380 20 sleep 0.2 click 1 # the close hot area
wait_end
check "the caret's start ends cleanly" 0 "$VESKER_RC"
wait_no_icon || fail "the caret's start takes its icon away"

# A folder named in letters beyond ASCII, its settings file read-only (Wine
# gives a file without write permission the read-only attribute): the file
# is read from there, and the refused save names the folder letter for
# letter in its box (the box's text copied with Ctrl+C, as Windows' own
# boxes allow).
z="$E2E_TMP/Zoë Ñandú"
mkdir -p "$z"
# Its suffix as an older Vesker saved it, in the ANSI code page (ó is F3).
printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=0\r\nZLeft=0\r\n[Words]\r\nSuffix=D\xf3lares\r\n' >"$z/VESKER.Ini"
chmod 0444 "$z/VESKER.Ini"
# The settings path as the program names it: the drive Z: and the rule's
# upper case, which leaves the letters beyond ASCII as they are.
z_ini="Z:$(tr 'a-z/' 'A-Z\\' <<<"$z")\\VESKER.Ini"
start_exe "$z" || exit 1
wait_map "$WID" IsViewable 10
copy "6"
wait_clip "Six Dólares" 6 && echo "ok   Zoë Ñandú: the settings file is read from the folder, its ANSI suffix too" ||
  fail "Zoë Ñandú: the settings file is read from the folder, its ANSI suffix too: $(clip)"
menu_item Exit
BOX=
for _ in $(seq 100); do
  BOX=$(other_windows | head -n1)
  [[ -n $BOX ]] && break
  sleep 0.1
done
if [[ -n $BOX ]]; then
  said=
  for _ in 1 2 3 4 5; do
    xdotool windowfocus "$BOX" key ctrl+c
    for _ in $(seq 20); do
      said=$(clip | tr -d '\r' | grep -a '^Unable to write')
      [[ -n $said ]] && break 2
      sleep 0.1
    done
  done
  check "Zoë Ñandú: the box names the folder" "Unable to write to $z_ini." "$said"
  xdotool windowfocus "$BOX" key Return
else
  fail "Zoë Ñandú: the refused save shows a box"
fi
wait_end
check "Zoë Ñandú: ends once the box is closed" 0 "$VESKER_RC"
check "Zoë Ñandú: the file is kept" "[General] Language=English CheckClipboard=TRUE [Form] ZTop=0 ZLeft=0 [Words] Suffix=D"$'\xf3'"lares" \
  "$(settings "$z")"

# Writable, the file is saved there (a temporary file beside it renamed
# over it), with nothing else left beside it.
chmod 0644 "$z/VESKER.Ini"
printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=0\r\nZLeft=0\r\n' >"$z/VESKER.Ini"
start_exe "$z" || exit 1
wait_map "$WID" IsViewable 10
xdotool mousemove --window "$WID" 220 20 click 1 # the "Indonesia" hot area
copy "8"
wait_clip "Delapan" 6 || fail "Zoë Ñandú: the Indonesia hot area: $(clip)"
menu_item Exit
wait_end
check "Zoë Ñandú: Exit ends it" 0 "$VESKER_RC"
check "Zoë Ñandú: Exit saves the settings file in the folder" \
  "[General] Language=Indonesia CheckClipboard=TRUE [Form] ZTop=0 ZLeft=0" "$(settings "$z")"
check "Zoë Ñandú: nothing else left beside it" "VESKER.Ini log vesker.exe" "$(ls "$z" | paste -sd' ')"

# Another program holds the clipboard open. Last: after it, Wine may ignore X
# copies until a Win32 program writes the clipboard.
start_exe "$E2E_TMP/e" || exit 1
wait_map "$WID" IsViewable 10
wait_icon || fail "the icon docks for the last start"
copy "3"
wait_clip "Tiga" 6 || fail "the last start converts: $(clip)"
boxes() { other_windows; }
# Another program holds the clipboard open while the watcher reads: the read
# fails, and one box says so, however many tries fail. Under Wine a holder
# that changed the content lets others open the clipboard after all, and when
# Wine tells of a change is its own affair; so the clipboard is held without
# a change, and the read is made to happen during the hold by turning
# checking off before it and on again during it (which reads at once).
menu_item "Check Clipboard" # Check Clipboard: off
wine_x "$HELPER_EXE" hold-clipboard - 6000 >"$E2E_TMP/hold" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 50); do grep -q held "$E2E_TMP/hold" && break; sleep 0.1; done
menu_item "Check Clipboard" # Check Clipboard: on, read now
seen=()
for _ in $(seq 80); do
  for b in $(boxes); do [[ " ${seen[*]} " == *" $b "* ]] || seen+=("$b"); done
  grep -q released "$E2E_TMP/hold" && break
  sleep 0.1
done
check "a clipboard held open: one box" 1 "${#seen[@]}"
if ((${#seen[@]})); then
  xdotool windowfocus "${seen[0]}" key Return
  for _ in $(seq 50); do [[ -z $(boxes) ]] && break; sleep 0.1; done
  check "the box closes with a key" "" "$(boxes)"
fi
copy "42"
wait_clip "Empat Puluh Dua" 6 && echo "ok   reads again once released" ||
  fail "reads again once released: $(clip)"
sleep 2 # the tick after that reads the words the program put there itself
# Held open without a change: the watcher does not read it (the sequence
# number is unchanged), but the copy after typing fails, saying so, and the
# output box keeps its words.
import -window "$WID" -crop 241x81+144+104 "$E2E_TMP/memo-before.png"
wine_x "$HELPER_EXE" hold-clipboard - 4000 >"$E2E_TMP/hold2" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 50); do grep -q held "$E2E_TMP/hold2" && break; sleep 0.1; done
xdotool mousemove --window "$WID" 300 72 click 1
xdotool windowfocus "$WID" type 7
seen=()
for _ in $(seq 45); do
  for b in $(boxes); do [[ " ${seen[*]} " == *" $b "* ]] || seen+=("$b"); done
  grep -q released "$E2E_TMP/hold2" && break
  sleep 0.1
done
check "the copy to a clipboard held open: one box" 1 "${#seen[@]}"
((${#seen[@]})) && xdotool windowfocus "${seen[0]}" key Return
for _ in $(seq 50); do [[ -z $(boxes) ]] && break; sleep 0.1; done
import -window "$WID" -crop 241x81+144+104 "$E2E_TMP/memo-after.png"
check "the output box keeps its words when the copy fails" 0 \
  "$(/usr/bin/compare -metric AE "$E2E_TMP/memo-before.png" "$E2E_TMP/memo-after.png" null: 2>&1)"
check "the clipboard keeps what it had" "Empat Puluh Dua" "$(clip)"
# A number a password manager marks as not to be looked at stays as it is.
wine_x "$HELPER_EXE" secret 99 >/dev/null 2>&1
sleep 3.5
check "a text marked secret is never examined" 99 "$(clip)"
menu_item Exit
wait_end
check "ends cleanly" 0 "$VESKER_RC"
e2e_finish
