#!/usr/bin/env bash
# The window on a real X server shows the decoded skin, and the lit button
# under a hovering pointer. Saves the screenshot as a test artefact; with
# --docs also as docs/vesker.png for the README.
VESKER_BIN=$1
ARTEFACT=$2
DOCS=${3:-}
RESOURCES=$(cd "$(dirname "$0")/../../resources" && pwd)
source "$(dirname "$0")/lib.sh"
start_xvfb
start_vesker "$E2E_TMP/a"
printf '%s' "1,250,000" | xclip -selection clipboard -i
wait_clip "Satu Juta Dua Ratus Lima Puluh Ribu" 3 || fail "conversion before the screenshot"
xdotool mousemove 66 116 # over "Check Clipboard"
sleep 0.5
/usr/bin/import -window root -crop 400x201+0+0 +repage "$ARTEFACT"
echo "screenshot: $ARTEFACT"

pixel() { /usr/bin/convert "$1" -format "%[pixel:p{$2,$3}]" info: | tr -d 'srgba()' ; }
near() { # two "r,g,b" colours within 3 per channel
  local IFS=,; read -r a b c <<<"$1"; read -r d e f <<<"$2"
  (( ${a%%.*} - d <= 3 && d - ${a%%.*} <= 3 && ${b%%.*} - e <= 3 && e - ${b%%.*} <= 3 && ${c%%.*} - f <= 3 && f - ${c%%.*} <= 3 ))
}
# Points of the bare skin: the close button, the title bar, the output box.
for point in "381 26" "60 20" "300 170" "30 60"; do
  set -- $point
  want=$(pixel "$RESOURCES/skin.jpg" "$1" "$2")
  got=$(pixel "$ARTEFACT" "$1" "$2")
  near "$want" "$got" && echo "ok   skin at $1,$2" || fail "skin at $1,$2: want $want, got $got"
done
# The lit "Check Clipboard" button under the pointer is lit6's picture.
want=$(pixel "$RESOURCES/lit6.jpg" 50 5)
got=$(pixel "$ARTEFACT" 66 106)
near "$want" "$got" && echo "ok   lit button under the pointer" || fail "lit button: want $want, got $got"
# The words in navy on the output box.
navy=$(/usr/bin/convert "$ARTEFACT" -crop 241x81+144+104 +repage -fill white +opaque 'rgb(0,0,128)' -format '%[fx:mean<1]' info:)
check "navy words in the output box" 1 "$navy"
if [[ $DOCS == --docs ]]; then cp "$ARTEFACT" "$(dirname "$0")/../../docs/vesker.png"; fi
e2e_finish
