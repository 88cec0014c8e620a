#!/usr/bin/env bash
# One copy at a time, Start at Login and About on a real X server with a
# notification area (trayer): a second start shows the first copy's window
# and ends, a copy in another folder runs beside it, a copy killed leaves
# nothing that stops the next start; the autostart entry is written for the
# program's path (spaces, quotes, a backslash, '`', '$', brackets and '%' in it),
# validated and started through GLib's own desktop-entry launcher, which
# starts it in the tray from that very path.
# Usage: features.sh VESKER VESKER-SPELL
VESKER_BIN=$1
SPELL_BIN=$2
source "$(dirname "$0")/lib.sh"

# --version, with no display at all, and the same text from vesker-spell.
about=$(env -u DISPLAY "$VESKER_BIN" --version)
check "vesker --version ends with status 0" 0 "$?"
check "vesker --version names the version" "Vesker " "$(head -c 7 <<<"$about")"
check "vesker and vesker-spell say the same" "$about" "$("$SPELL_BIN" --version)"
# --help, with no display either.
usage=$(env -u DISPLAY "$VESKER_BIN" --help)
check "vesker --help ends with status 0" 0 "$?"
check "vesker --help prints the usage" "Usage: vesker [--tray]" "$(head -n1 <<<"$usage")"

start_xvfb
# An option that is neither ours nor Qt's is refused, before any window, with
# status 2; Qt's own (-name) are Qt's.
mkdir -p "$E2E_TMP/opt"
cp "$VESKER_BIN" "$E2E_TMP/opt/vesker"
for args in "--bogus" "-name other --bogus"; do
  (cd "$E2E_TMP/opt" && timeout 20 ./vesker $args >"$E2E_TMP/opt/out" 2>"$E2E_TMP/opt/err")
  check "vesker $args: status 2" 2 "$?"
  check "vesker $args: said on standard error" \
    "vesker: unknown option or argument: --bogus|Try 'vesker --help' for the options." \
    "$(paste -sd'|' "$E2E_TMP/opt/err")"
done
check "no window was shown" "" "$(vesker_windows)"
start_trayer
sleep 0.5
export XDG_CONFIG_HOME=$E2E_TMP/config
# Named by the desktop entry's id, as the menu's entry is; older Vesker wrote
# vesker.desktop, which another program's file of that name may be too.
entry=$XDG_CONFIG_HOME/autostart/example.vesker.Vesker.desktop
old=$XDG_CONFIG_HOME/autostart/vesker.desktop
a="$E2E_TMP/My \"Tools\" \\b \`c\` \$1 (b) 100%f"
windows() { vesker_windows | wc -l; }
# later_start FOLDER [ARGS]: starts the folder's copy again; its exit status.
later_start() {
  local folder=$1
  shift
  (cd "$folder" && timeout 20 ./vesker "$@" >"$folder/later.log" 2>&1)
}

start_vesker "$a"
first=$VESKER_PID
wid=$(main_window)
wait_icon || fail "the icon docks"
xdotool mousemove 356 20 click 1 # hide into the tray
sleep 0.6
check "hidden into the tray" IsUnMapped "$(map_state "$wid")"

later_start "$a"
check "a second start ends with status 0" 0 "$?"
check "a second start shows the first copy's window" IsViewable "$(map_state "$wid")"
check "one window" 1 "$(windows)"
kill -0 "$first" 2>/dev/null && echo "ok   the first copy runs on" || fail "the first copy runs on"
later_start "$a" --tray
check "a second start in the tray ends with status 0" 0 "$?"
check "one window still" 1 "$(windows)"
# A copy that does not answer (stopped): said after a short wait, and the
# later start runs in its place.
kill -STOP "$first"
(cd "$a" && exec ./vesker --tray >"$a/later.log" 2>&1) &
in_place=$!
E2E_PIDS+=($in_place)
said=
for _ in $(seq 200); do
  grep -qF "running with the settings file $a/vesker.ini, but it does not answer" "$a/later.log" &&
    said=1 && break
  sleep 0.05
done
[[ -n $said ]] && echo "ok   a copy that does not answer: said" ||
  fail "a copy that does not answer: said: $(cat "$a/later.log")"
kill -0 "$in_place" 2>/dev/null && echo "ok   and the later start runs in its place" ||
  fail "and the later start runs in its place"
kill -TERM "$in_place"
wait "$in_place"
check "that copy ends cleanly" 0 "$?"
kill -CONT "$first"

# Another folder, another settings file: side by side.
start_vesker "$E2E_TMP/b"
for _ in $(seq 100); do (($(windows) == 2)) && break; sleep 0.05; done
check "a copy with its own settings file runs beside it" 2 "$(windows)"
stop_vesker
check "that copy ends cleanly" 0 "$VESKER_RC"
VESKER_PID=$first

# Start at Login: off, then on from the menu.
[[ -e $entry ]] && fail "no autostart entry before the user asks"
mkdir -p "${old%/*}"
printf '[Desktop Entry]\nType=Application\nName=Vesker Sync\nExec=/usr/bin/vesker-sync\n' >"$old"
cp "$old" "$E2E_TMP/other.desktop"
menu_item "Start at Login"
if [[ -f $entry ]]; then
  echo "ok   Start at Login writes the autostart entry"
  desktop-file-validate "$entry" && echo "ok   the entry is a valid desktop entry" ||
    fail "the entry is a valid desktop entry: $(cat "$entry")"
else
  fail "Start at Login writes the autostart entry"
fi
cmp -s "$old" "$E2E_TMP/other.desktop" && echo "ok   another program's vesker.desktop is left alone" ||
  fail "another program's vesker.desktop is left alone"

# About: its box, closed with its button.
menu_item "About Vesker"
about_box=
for _ in $(seq 30); do
  about_box=$(xdotool search --name '^About Vesker$' 2>/dev/null | head -n1)
  [[ -n $about_box ]] && break
  sleep 0.1
done
[[ -n $about_box ]] && echo "ok   About Vesker opens its box" || fail "About Vesker opens its box"
[[ -n $about_box ]] && xdotool windowfocus "$about_box" key Return
sleep 0.5
[[ -z $(xdotool search --name '^About Vesker$' 2>/dev/null) ]] && echo "ok   its button closes it" ||
  fail "its button closes it"

# A crash leaves its lock and socket behind: the next start runs all the same.
kill -KILL "$first"
wait "$first" 2>/dev/null
ls "$XDG_RUNTIME_DIR"/vesker-*.socket >/dev/null 2>&1 && echo "ok   the killed copy left its socket" ||
  fail "the killed copy left its socket"

# The session starts the entry as a desktop does (GLib reads its Exec): the
# program from its own path, in the tray.
gio launch "$entry" >"$E2E_TMP/gio.log" 2>&1 &
launched=
for _ in $(seq 200); do
  launched=$(main_window)
  [[ -n $launched ]] && break
  sleep 0.05
done
if [[ -n $launched ]]; then
  pid=$(xdotool getwindowpid "$launched")
  E2E_PIDS+=("$pid")
  check "the entry starts the program from its path with --tray" "$a/vesker --tray " \
    "$(tr '\0' ' ' <"/proc/$pid/cmdline")"
  sleep 1
  check "started at login, it stays in the tray" IsUnMapped "$(map_state "$launched")"
  copy "1,250,000"
  wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 6 && echo "ok   in the tray it converts" ||
    fail "in the tray it converts: $(clip)"
  later_start "$a"
  check "a start by hand shows the copy started at login" IsViewable "$(map_state "$launched")"
  VESKER_PID=$pid
  # Off again from the menu: the entry goes, and so does one an older Vesker
  # wrote under the old name.
  printf '[Desktop Entry]\nType=Application\nName=Vesker\nExec=vesker --tray\n' >"$old"
  menu_item "Start at Login"
  [[ ! -e $entry ]] && echo "ok   Start at Login again removes the entry" ||
    fail "Start at Login again removes the entry"
  [[ ! -e $old ]] && echo "ok   and the older Vesker's vesker.desktop" ||
    fail "and the older Vesker's vesker.desktop"
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "the copy ends at SIGTERM" || echo "ok   the copy ends at SIGTERM"
else
  fail "the entry starts the program: $(cat "$E2E_TMP/gio.log")"
fi

# At login the notification area may come up after the program: it is waited
# for, and the window stays hidden; without one, the window is minimised
# after a while (with no window manager it stays mapped), so it can be reached.
kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null
sleep 0.5
c=$E2E_TMP/c
mkdir -p "$c"
cp "$VESKER_BIN" "$c/vesker"
(cd "$c" && exec ./vesker --tray >"$c/log" 2>&1) &
VESKER_PID=$!
E2E_PIDS+=("$VESKER_PID")
sleep 2
check "in the tray with no notification area yet: nothing shown" "" \
  "$(vesker_windows --onlyvisible)"
start_trayer
wait_icon && echo "ok   the notification area comes up: the icon docks" ||
  fail "the notification area comes up: the icon docks"
sleep 1
wid=$(main_window)
[[ -z $wid || $(map_state "$wid") == IsUnMapped ]] && echo "ok   and the window stays hidden" ||
  fail "and the window stays hidden: $(map_state "$wid")"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"

kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null
sleep 0.5
(cd "$c" && exec ./vesker --tray >"$c/log" 2>&1) &
VESKER_PID=$!
E2E_PIDS+=("$VESKER_PID")
shown=
for _ in $(seq 150); do
  shown=$(main_window --onlyvisible)
  [[ -n $shown ]] && break
  sleep 0.1
done
[[ -n $shown ]] && echo "ok   no notification area at all: the window is minimised, reachable" ||
  fail "no notification area at all: the window is minimised, reachable"
stop_vesker
check "ends cleanly" 0 "$VESKER_RC"

e2e_finish
