#!/usr/bin/env bash
# The word options on a real X server: read from the settings file, changed
# from the tray menu's Words submenu (a radio item, the suffix dialog), and
# kept in the settings file after the program ends. The suffix dialog and
# the About box open centred on the window (away from the screen's edges).
VESKER_BIN=$1
source "$(dirname "$0")/lib.sh"
start_xvfb
start_trayer
sleep 0.5

mkdir -p "$E2E_TMP/a"
printf '[General]\r\nLanguage=Indonesia\r\n[Words]\r\nAmounts=Indonesian\r\nSuffix=Rupiah\r\n[Form]\r\nZTop=300\r\nZLeft=300\r\n' \
  >"$E2E_TMP/a/vesker.ini"
start_vesker "$E2E_TMP/a"
wait_icon && echo "ok   the icon docks" || fail "the icon docks"
copy "Rp 1.250.000,00"
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu Rupiah" 6 && echo "ok   an invoice amount is read whole" ||
  fail "an invoice amount is read whole: $(clip)"
# The no-break space a web page puts after "Rp", as UTF-8 through the clipboard.
copy $'Rp\xc2\xa02.500'
wait_clip "Dua Ribu Lima Ratus Rupiah" 6 && echo "ok   a no-break space after Rp" ||
  fail "a no-break space after Rp: $(clip)"
copy "1.250.000,50"
sleep 3.2
check "an amount with cents is left alone" "1.250.000,50" "$(clip)"

# Words > UPPER CASE: the fourth item of the menu, then from its first item
# (Classic) four down, the separator skipped.
menu Down Down Down Down Right Down Down Down Down Return
wait_clip "DUA RIBU LIMA RATUS Rupiah" 6 && echo "ok   a choice converts again and copies" ||
  fail "a choice converts again and copies: $(clip)"
copy "IDR 5.000"
wait_clip "LIMA RIBU Rupiah" 6 && echo "ok   the next conversion shows the choice" ||
  fail "the next conversion shows the choice: $(clip)"

# Words > Suffix..., the last item (Up from the first wraps to it, whatever
# items come before): the dialog takes the new suffix.
menu Down Down Down Down Right Up Return
sleep 0.5
dialog=$(vesker_boxes --onlyvisible | head -n1)
centred_on "$dialog" "$(main_window)" && echo "ok   the suffix dialog opens centred on the window" ||
  fail "the suffix dialog opens centred on the window: at $(centre "$dialog"), the window at $(centre "$(main_window)")"
xdotool key ctrl+a
xdotool type --delay 20 "Rupiah Saja"
xdotool key Return
wait_clip "LIMA RIBU Rupiah Saja" 6 && echo "ok   the suffix dialog sets the suffix" ||
  fail "the suffix dialog sets the suffix: $(clip)"

# About Vesker, above Exit.
menu Up Up Return
about=$(for _ in $(seq 30); do
  xdotool search --onlyvisible --name '^About Vesker$' 2>/dev/null | head -n1 | grep . && break
  sleep 0.1
done)
centred_on "$about" "$(main_window)" && echo "ok   the About box opens centred on the window" ||
  fail "the About box opens centred on the window: at $(centre "$about"), the window at $(centre "$(main_window)")"
[[ -n $about ]] && xdotool windowfocus "$about" key Return

stop_vesker
check "ends cleanly" 0 "$VESKER_RC"
check "the settings file keeps the choices" \
  $'[General]\r\nLanguage=Indonesia\r\nCheckClipboard=TRUE\r\n[Words]\r\nAmounts=Indonesian\r\nSuffix=Rupiah Saja\r\nCase=Upper\r\n[Form]\r\nZTop=300\r\nZLeft=300\r' \
  "$(cat "$E2E_TMP/a/vesker.ini")"

# The next run starts with them.
start_vesker "$E2E_TMP/a"
copy "Rp. 3.000,-"
wait_clip "TIGA RIBU Rupiah Saja" 6 && echo "ok   the next run keeps the choices" ||
  fail "the next run keeps the choices: $(clip)"
stop_vesker

e2e_finish
