#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT
#
# The Windows installer as a user and an administrator meet it, under Wine in
# a prefix of this check, silent (/S) but for its last install. What counts is
# what is on disk, in the registry and on the screen afterwards, never an
# installer's exit status alone
# (wine64 runs a 32-bit installer as a silent exit 0 that installs nothing).
#   - on a Windows older than 10 it refuses, installing nothing;
#   - an older version installs: the programs in %LOCALAPPDATA%\Programs\Vesker,
#     the Start menu entry, the Apps and Features entry (version, publisher,
#     size, uninstaller);
#   - the user changes VESKER.Ini; this version installs over it: the programs
#     are the zip's, the entry says this version, VESKER.Ini is byte for byte
#     the user's, and the installed vesker.exe spells a copied amount by it;
#   - while vesker.exe runs, neither the installer nor the uninstaller changes
#     anything (Windows keeps a running program's file);
#   - the uninstaller removes the program, the entry, the shortcut and this
#     copy's Start at Login and keeps VESKER.Ini; with /RemoveSettings the
#     settings and the folder go;
#   - installed on a display, its finish page shows Vesker's own picture.
# Usage: tests/install/windows-installer.sh SETUP.exe ZIP WORKDIR
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
work=$(realpath -m "$3")
source "$(dirname "$0")/wine-lib.sh"
fail() { echo "windows-installer: FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
prefix=$work/wineprefix
run() { bash "$repo/scripts/wine-run" "$prefix" "$@"; }
trap 'stop_window "$prefix"' EXIT

# The programs as the zip has them: what the installer must put in place.
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
zipped=$(ls -d "$work"/zip/*/)
version=$(sed -n 's/^vesker-\(.*\)-windows-x64-setup\.exe$/\1/p' <<<"$(basename "$setup")")
[[ -n $version ]] || fail "$(basename "$setup") does not name a version"

# An older version's installer, from the same script, with a how-to of its own
# so that the upgrade shows in the files. zlib: made in a second, not twenty.
old=$work/old
cp -r "$zipped" "$old"
printf 'Vesker 0.9.0\r\n' >"$old/README.txt"
bash "$repo/packaging/installer-picture.sh" "$work/picture.bmp"
makensis -V1 "-XSetCompressor /FINAL zlib" -DVESKER_VERSION=0.9.0 -DVESKER_HOMEPAGE=https://vesker.example/ \
  -DVESKER_STAGE="$old" -DVESKER_ICON="$repo/resources/vesker.ico" -DVESKER_PICTURE="$work/picture.bmp" \
  -DVESKER_OUTFILE="$work/old-setup.exe" "$repo/packaging/vesker.nsi" >"$work/makensis.log" || { cat "$work/makensis.log"; fail "makensis (0.9.0)"; }

user=$(id -un)
folder=$prefix/drive_c/users/$user/AppData/Local/Programs/Vesker
win_folder="C:\\users\\$user\\AppData\\Local\\Programs\\Vesker"
shortcut="$prefix/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vesker.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vesker'
entry() { run reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = $2 = ""; sub(/^ +/, ""); print }'; }
programs=(vesker.exe vesker-spell.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt uninstall.exe)
installed() { # says what of the install is missing, if anything
  local f
  for f in "${programs[@]}"; do [[ -f $folder/$f ]] || echo "$f"; done
  [[ -f $shortcut ]] || echo "the Start menu entry"
  [[ -n $(entry DisplayName) ]] || echo "the Apps and Features entry"
}
removed() { # says what of the install is left, if anything
  local f
  for f in "${programs[@]}"; do [[ ! -e $folder/$f ]] || echo "$f"; done
  [[ ! -e $shortcut ]] || echo "the Start menu entry"
  [[ -z $(entry DisplayName) ]] || echo "the Apps and Features entry"
}
uninstall() { # the uninstaller copies itself away and goes on from there: wait for it
  run "$win_folder\\uninstall.exe" /S "$@" || true
  wait_wine "$prefix"
}

echo "== $(basename "$setup") under Wine"
# A new prefix says Windows 7: the installer refuses.
status=0
run "$setup" /S || status=$?
wait_wine "$prefix"
[[ $status == 3 && ! -e $folder && -z $(entry DisplayName) ]] ||
  fail "on Windows 7 the installer ended with status $status and left: $(ls "$folder" 2>/dev/null | paste -sd' ')"
echo "ok   on Windows 7: \"Vesker needs 64-bit Windows 10 or 11\", nothing installed"
run winecfg -v win10
wait_wine "$prefix"

run "$work/old-setup.exe" /S || true
wait_wine "$prefix"
missing=$(installed)
[[ -z $missing ]] || fail "version 0.9.0 installed without: $(echo $missing)"
[[ $(entry DisplayVersion) == 0.9.0 ]] || fail "the entry's version after 0.9.0: $(entry DisplayVersion)"
echo "ok   0.9.0 installed into $win_folder, with its Start menu entry and Apps and Features entry"

# The user's settings, changed as the program and the user write them.
printf '[General]\r\nLanguage=English\r\nCheckClipboard=TRUE\r\n[Form]\r\nZTop=40\r\nZLeft=50\r\n; mine\r\n[Notes]\r\nKept=yes\r\n' \
  >"$folder/VESKER.Ini"
cp "$folder/VESKER.Ini" "$work/VESKER.Ini.before"

run "$setup" /S || true
wait_wine "$prefix"
missing=$(installed)
[[ -z $missing ]] || fail "the upgrade left out: $(echo $missing)"
for f in vesker.exe vesker-spell.exe README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  cmp -s "$zipped/$f" "$folder/$f" || fail "the upgrade's $f is not the zip's"
done
cmp -s "$work/VESKER.Ini.before" "$folder/VESKER.Ini" || fail "the upgrade changed VESKER.Ini"
[[ $(entry DisplayVersion) == "$version" ]] || fail "the entry's version after the upgrade: $(entry DisplayVersion)"
[[ $(entry Publisher) == "the Vesker developers" ]] || fail "the entry's publisher: $(entry Publisher)"
[[ $(entry UninstallString) == "\"$win_folder\\uninstall.exe\"" ]] || fail "the uninstaller: $(entry UninstallString)"
size=$(entry EstimatedSize)
kib=$(du -sk --apparent-size "$folder" | cut -f1)
((size > 0 && size * 10 > kib * 9 && size * 10 < kib * 11)) || fail "the entry's size is $size KiB, the folder's $kib KiB"
target=$(strings -a "$shortcut")
grep -qixF "$win_folder\\vesker.exe" <<<"$target" || fail "the Start menu entry does not start $win_folder\\vesker.exe"
echo "ok   upgraded to $version over 0.9.0: the zip's programs, VESKER.Ini as the user left it"
echo "     Apps and Features: $(entry DisplayName) $(entry DisplayVersion), $(entry Publisher), $((size)) KiB"

# The installed program, started as the Start menu starts it, spells by the
# kept settings (English). While it runs the installer and the uninstaller
# give up and change nothing (Windows keeps a running program's file).
start_window "$prefix" "$win_folder\\vesker.exe" "$work/vesker.log" ||
  { cat "$work/vesker.log"; fail "the installed vesker.exe showed no window"; }
words=$(copied_words 1,250,000)
[[ $words == "One Million Two Hundred Fifty Thousand" ]] || fail "the installed vesker.exe put \"$words\" on the clipboard"
echo "ok   the installed vesker.exe: copied 1,250,000, the clipboard got \"$words\""
stamp=$(stat -c %Y "$folder/vesker.exe")
status=0
run "$setup" /S || status=$?
[[ $status == 2 ]] || fail "the installer beside a running vesker.exe ended with status $status"
status=0
run "$win_folder\\uninstall.exe" /S "_?=$win_folder" || status=$?
[[ $status == 2 ]] || fail "the uninstaller beside a running vesker.exe ended with status $status"
missing=$(installed)
[[ -z $missing && $(stat -c %Y "$folder/vesker.exe") == "$stamp" ]] ||
  fail "beside a running vesker.exe something changed: $(echo $missing)"
stop_window "$prefix"
echo "ok   while vesker.exe runs: installer and uninstaller end with status 2, nothing changed"

# Start at Login on, as the tray menu sets it, beside another program's value.
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
run reg add "$run_key" /v Vesker /d "\"$win_folder\\vesker.exe\" --tray" /f >/dev/null
run reg add "$run_key" /v Other /d 'C:\other.exe' /f >/dev/null
wait_wine "$prefix"
uninstall
run_values=$(run reg query "$run_key" 2>/dev/null | tr -d '\r')
grep -q '^ *Vesker ' <<<"$run_values" && fail "the uninstaller left Start at Login: $run_values"
grep -q '^ *Other ' <<<"$run_values" || fail "the uninstaller removed another program's Run value"
left=$(removed)
[[ -z $left ]] || fail "the uninstaller left: $(echo $left)"
cmp -s "$work/VESKER.Ini.before" "$folder/VESKER.Ini" || fail "the uninstaller did not keep VESKER.Ini"
[[ $(ls -A "$folder") == VESKER.Ini ]] || fail "the folder holds more than VESKER.Ini: $(ls -A "$folder" | paste -sd' ')"
echo "ok   uninstalled: program, Start menu entry, Apps and Features entry and Start at Login gone, VESKER.Ini kept"

run "$setup" /S || true
wait_wine "$prefix"
[[ -z $(installed) ]] || fail "the second install left out: $(installed)"
touch "$folder/VESKER.Ini.vesk-Ab12Cd" # a save cut short
uninstall /RemoveSettings
[[ ! -e $folder && -z $(removed) ]] || fail "/RemoveSettings left: $(ls -A "$folder" 2>/dev/null | paste -sd' ')"
echo "ok   uninstalled with /RemoveSettings: the folder is gone"

# On a display, as a user meets it: Enter (Next) on the licence page
# installs, and the finish page shows Vesker's own picture, pixel for pixel,
# where NSIS would otherwise show its own. Its "Start Vesker" is not chosen:
# the installer is ended on that page.
start_display
VESKER_WINE_DISPLAY=1 bash "$repo/scripts/wine-run" "$prefix" "$setup" >"$work/setup.log" 2>&1 &
setup_window=
for _ in $(seq 300); do
  # (NSIS puts a space after the caption.)
  setup_window=$(xdotool search --onlyvisible --name "^Vesker $version Setup" 2>/dev/null | head -n1 || true)
  [[ -n $setup_window ]] && break
  sleep 0.1
done
[[ -n $setup_window ]] || fail "the installer showed no window: $(cat "$work/setup.log")"
xdotool windowfocus "$setup_window" key Return
# The picture sits near the page's top left corner (inside the window's frame).
found=
for _ in $(seq 240); do
  sleep 0.25
  import -window "$setup_window" "$work/page.png" 2>/dev/null || continue
  /usr/bin/convert "$work/page.png" -crop 200x380+0+0 +repage "$work/corner.png"
  # compare's status is 1 when they differ: its count says how much.
  differ=$(/usr/bin/compare -metric AE -subimage-search "$work/corner.png" "$work/picture.bmp" null: 2>&1 |
    cut -d' ' -f1 || true)
  [[ $differ == 0 ]] && found=1 && break
done
[[ -n $found && -z $(installed) ]] ||
  fail "the finish page does not show Vesker's picture (see $work/page.png); missing: $(installed)"
stop_window "$prefix"
echo "ok   on a display: Next installs, and the finish page shows Vesker's own picture"
echo "== the Windows installer installs, upgrades and uninstalls"
