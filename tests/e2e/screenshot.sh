#!/usr/bin/env bash
# The window on a real X server shows every picture as the artwork draws it:
# the skin, both language markers, and the lit button under a hovering
# pointer. Saves the screenshot as a test artefact; with
# --docs also as docs/vesker.png for the README.
VESKER_BIN=$1
ARTEFACT=$2
DOCS=${3:-}
RESOURCES=$(cd "$(dirname "$0")/../../resources" && pwd)
source "$(dirname "$0")/lib.sh"
start_xvfb
start_vesker "$E2E_TMP/a"
printf '%s' "1,250,000" | xclip -selection clipboard -i
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 6 || fail "conversion before the screenshot"
xdotool mousemove 66 116 # over "Check Clipboard"
sleep 0.5
/usr/bin/import -window root -crop 400x201+0+0 +repage "$ARTEFACT"
echo "screenshot: $ARTEFACT"

# Every picture as the window shows it, against ImageMagick's own reading of
# the artwork: the skin, the Indonesian marker over it from the frame's
# top-left corner, and the lit "Check Clipboard" button under the pointer.
/usr/bin/convert "$RESOURCES/skin.jpg" \
  \( "$RESOURCES/ina.png" -crop 32x18+0+0 +repage \) -geometry +128+8 -composite \
  \( "$RESOURCES/lit6.jpg" -crop 100x30+0+0 +repage \) -geometry +16+101 -composite \
  "$E2E_TMP/want.png"
same_pixels() { # NAME X Y W H [SHOWN WANTED]: no pixel of the area differs by more than 1%
  local area="$4x$5+$2+$3" differ
  differ=$(/usr/bin/compare -metric AE -fuzz 1% "${6:-$ARTEFACT}[$area]" "${7:-$E2E_TMP/want.png}[$area]" null: 2>&1)
  check "$1 as drawn ($area)" 0 "$differ"
}
same_pixels "skin: title bar" 0 0 400 8
same_pixels "skin: buttons' row" 161 8 146 30
same_pixels "skin: close and hide" 307 8 93 30
same_pixels "skin: left side" 0 8 128 93
same_pixels "skin: left side below the buttons" 0 131 144 69
same_pixels "skin: bottom" 0 186 400 14
same_pixels "skin: right of the boxes" 385 51 15 135
same_pixels "Indonesian marker" 128 8 33 18
same_pixels "lit Check Clipboard button" 16 101 100 30
# The words in navy on the output box.
navy=$(/usr/bin/convert "$ARTEFACT" -crop 241x81+144+104 +repage -fill white +opaque 'rgb(0,0,128)' -format '%[fx:mean<1]' info:)
check "navy words in the output box" 1 "$navy"
if [[ $DOCS == --docs ]]; then cp "$ARTEFACT" "$(dirname "$0")/../../docs/vesker.png"; fi

# The English marker, once English is chosen.
xdotool mousemove 300 20 click 1 mousemove 60 60
sleep 0.5
/usr/bin/import -window root -crop 400x201+0+0 +repage "$E2E_TMP/english.png"
/usr/bin/convert "$RESOURCES/skin.jpg" \
  \( "$RESOURCES/uk.png" -crop 32x18+0+0 +repage \) -geometry +128+8 -composite "$E2E_TMP/want-en.png"
same_pixels "English marker" 128 8 33 18 "$E2E_TMP/english.png" "$E2E_TMP/want-en.png"
e2e_finish
