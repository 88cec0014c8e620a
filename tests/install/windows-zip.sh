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
source "$(dirname "$0")/wine-lib.sh"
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
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [[ -f $folder/$text ]] || fail "no $text"
  grep -q $'\r$' "$folder/$text" || fail "$text does not have CR LF lines"
done
if find "$folder" -iname '*.dll' | grep -q .; then fail "DLLs in the zip"; fi
grep -q "^MIT License" "$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"

# The notices of what vesker.exe links statically: Qt under the LGPL (with the
# GPL it builds on) and the libraries bundled in it, libjpeg-turbo with the
# IJG's sentence, the mingw-w64 runtime, and how to relink against another Qt.
notices=$(tr -d '\r' <"$folder/THIRD-PARTY-NOTICES.txt")
for want in "GNU LESSER GENERAL PUBLIC LICENSE" "GNU GENERAL PUBLIC LICENSE" "^Qt 6\.4\.2" \
  "^Qt's part: Freetype" "^Qt's part: HarfBuzz" "^Qt's part: PCRE2" "^Qt's part: .*\\(zlib\\)" \
  "^Qt's part: libpng" "^libjpeg-turbo " "This software is based in part on the work of the Independent JPEG Group\." \
  "^The mingw-w64 runtime" "VESKER_QT_SOURCE=" "Upstream-Name: mingw-w64"; do
  grep -qiE "$want" <<<"$notices" || fail "THIRD-PARTY-NOTICES.txt lacks \"$want\""
done
echo "  THIRD-PARTY-NOTICES.txt: $(wc -l <<<"$notices") lines, $(grep -c "^Qt's part: " <<<"$notices") parts of Qt:"
grep "^Qt's part: " <<<"$notices" | sed 's/^Qt.s part: //' | paste -sd ';' | sed 's/;/; /g' |
  fold -s -w 74 | sed 's/^/    /'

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
# an amount copied by an X program comes back in words.
trap 'stop_window "$work/wineprefix"' EXIT
start_window "$work/wineprefix" ./vesker.exe "$work/vesker.log" ||
  { cat "$work/vesker.log"; fail "vesker.exe showed no window under Wine"; }
echo "  vesker.exe under Wine: its window is up"
words=$(copied_words 1,250,000)
[[ $words == "Satu Juta Dua Ratus Lima Puluh Ribu" ]] || fail "vesker.exe put \"$words\" on the clipboard"
echo "  vesker.exe under Wine: copied 1,250,000, the clipboard got \"$words\""
echo "== the Windows zip is whole"
