#!/usr/bin/env bash
# The Windows zip as a user gets it: one folder holding the programs and the
# how-to, no DLL among them, each program importing only DLLs that Windows
# itself has, and each working under Wine from a folder with nothing else in it
# (vesker.exe on a virtual display, with xclip as the other program).
# Usage: tests/install/windows-zip.sh ZIP WORKDIR
set -euo pipefail
zip=$(realpath "$1")
work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")

name=$(basename "$zip" .zip)
folder=$work/unpacked/$name
fail() { echo "windows-zip: $*" >&2; exit 1; }
[[ -d $folder ]] || fail "the zip does not hold the one folder $name"
[[ $(ls "$work/unpacked") == "$name" ]] || fail "the zip holds more than the folder $name"
echo "== $name:"
(cd "$folder" && find . -type f -printf '  %P (%s bytes)\n' | sort)
[[ -f $folder/vesker-spell.exe ]] || fail "no vesker-spell.exe"
[[ -f $folder/vesker.exe ]] || fail "no vesker.exe"
[[ -f $folder/README.txt ]] || fail "no README.txt"
if find "$folder" -iname '*.dll' | grep -q .; then fail "DLLs in the zip"; fi
grep -q $'\r$' "$folder/README.txt" || fail "README.txt does not have CR LF lines"

# Windows' own DLLs (those of every Windows 10 and 11); anything else would
# have to sit beside the program.
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|ws2_32|version|uxtheme|dwmapi|shlwapi|netapi32|userenv|wtsapi32|mpr|setupapi|crypt32|bcrypt|authz|d3d9|d3d11|d3d12|dxgi|dcomp|dwrite|d2d1|opengl32|winspool\.drv|msvcrt|shcore|secur32|iphlpapi|dnsapi|ncrypt|api-ms-win-[a-z0-9-]+)(\.dll)?$'
for exe in "$folder"/*.exe; do
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [[ -n $imports ]] || fail "$(basename "$exe"): no imports read"
  while read -r dll; do
    [[ ${dll,,} =~ $system ]] || fail "$(basename "$exe") needs $dll, which Windows does not have"
  done <<<"$imports"
  echo "  $(basename "$exe") imports only Windows' own: $(echo $imports)"
done

# Started from a folder of their own, under Wine, in a prefix of this check.
run=$work/run
mkdir -p "$run"
cp "$folder"/*.exe "$run/"
cd "$run"
words=$(bash "$here/scripts/wine-run" "$work/wineprefix" ./vesker-spell.exe 1,250,000 | tr -d "\r") ||
  fail "vesker-spell.exe did not run under Wine"
[[ $words == "Satu Juta Dua Ratus Lima Puluh Ribu" ]] || fail "vesker-spell.exe 1,250,000 said: $words"
echo "  vesker-spell.exe 1,250,000 under Wine: $words"

# The window program on a virtual display of its own: its window appears and
# an amount copied by an X program comes back in words (Wine bridges the two
# clipboards).
xvfb_display=$work/display
Xvfb -displayfd 3 -screen 0 800x400x24 -nolisten tcp 3>"$xvfb_display" >/dev/null 2>&1 &
xvfb=$!
stop() {
  WINEPREFIX=$work/wineprefix "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 100); do [[ -s $xvfb_display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$xvfb_display")
VESKER_WINE_DISPLAY=1 bash "$here/scripts/wine-run" "$work/wineprefix" ./vesker.exe >"$work/vesker.log" 2>&1 &
for _ in $(seq 300); do xdotool search --name 'Ordalo 1.00' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --name 'Ordalo 1.00' >/dev/null 2>&1 || { cat "$work/vesker.log"; fail "vesker.exe showed no window under Wine"; }
echo "  vesker.exe under Wine: its window is up"
printf '%s' 1,250,000 | xclip -selection clipboard -i >/dev/null 2>&1
words=
for _ in $(seq 50); do
  sleep 0.2
  words=$(timeout 5 xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true)
  [[ -n $words && $words != 1,250,000 ]] && break
done
[[ $words == "Satu Juta Dua Ratus Lima Puluh Ribu" ]] || fail "vesker.exe put \"$words\" on the clipboard"
echo "  vesker.exe under Wine: copied 1,250,000, the clipboard got \"$words\""
echo "== the Windows zip is whole"
