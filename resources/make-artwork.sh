#!/usr/bin/env bash
# Draws the window's artwork with ImageMagick and the DejaVu fonts:
#   skin.jpg    400 x 200  the whole window: title, buttons, box frames
#   lit6.jpg    100 x 31   "Check Clipboard" lit (shown over its button)
#   lit7.jpg    100 x 30   "Don't Check" lit
#   ina.ico     32 x 32    Indonesian marker (red over white)
#   uk.ico      32 x 32    English marker
#   vesker.ico  32 x 32, 16 colours: the program's icon (window and tray)
#   vesker.png  the same icon as a PNG
#   vesker-48.png, vesker-64.png, vesker-128.png, vesker-256.png  the program's
#               icon in full colour for menus, HiDPI panels and software centres
#   ina.png, uk.png  the markers as PNG, which Qt reads without an image plugin;
#               8 bits a channel (PNG32): ImageMagick would write these 16-bit,
#               and Qt 6.4 reads a 16-bit PNG with a transparent colour as noise
# Run it again after any change; it rewrites the files beside it.
# Needs the Debian packages imagemagick and fonts-dejavu-core.
set -euo pipefail

out=$(cd "$(dirname "$0")" && pwd)
im=/usr/bin/convert # another convert may come first on PATH
fonts=/usr/share/fonts/truetype/dejavu
bold=$fonts/DejaVuSans-Bold.ttf
sans=$fonts/DejaVuSans.ttf
cond=$fonts/DejaVuSansCondensed-Bold.ttf
for f in "$bold" "$sans" "$cond"; do
  [[ -r $f ]] || { echo "make-artwork: missing font $f (install fonts-dejavu-core)" >&2; exit 1; }
done
[[ -x $im ]] || { echo "make-artwork: missing $im (install imagemagick)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Pictures without dates or comments, so a rerun gives the same bytes.
jpeg=(-strip -sampling-factor 1x1 -quality 95)
png=(-strip -define png:exclude-chunks=date,time)

# --- colours -----------------------------------------------------------------
edge='#808080'      # the window's own gray shows one pixel right and below the skin
bodyTop='#4a5464'
bodyBottom='#343b47'
barTop='#2c3440'
barBottom='#222831'
line='#161a20'
light='#6a7586'     # a lighter rule under the title bar
boxFill='#ffffff'   # under the (white) input field
memoFill='#f4f6fa'  # under the (transparent) output box

# button W H LABEL TOP BOTTOM BORDER TEXT FONT OUT
# A rounded button: a dark outline, a gradient face inside it with a light top
# rim, and a centred label.
button() {
  local w=$1 h=$2 label=$3 top=$4 bottom=$5 border=$6 text=$7 font=$8 dst=$9
  "$im" -size "${w}x${h}" xc:none -fill "$border" \
    -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 5,5" \
    \( -size "${w}x${h}" "gradient:$top-$bottom" \
       \( -size "${w}x${h}" xc:black -fill white -draw "roundrectangle 1,1 $((w - 2)),$((h - 2)) 4,4" \) \
       -alpha off -compose CopyOpacity -composite \) \
    -compose Over -composite \
    -fill none -stroke 'rgba(255,255,255,0.7)' -strokewidth 1 \
    -draw "line 4,2 $((w - 5)),2" \
    -stroke none -fill "$text" -font "$font" -pointsize 11 -gravity center \
    -annotate +0+0 "$label" "$dst"
}

# --- background: body, title bar, box frames ---------------------------------
"$im" -size 400x200 "gradient:$bodyTop-$bodyBottom" \
  \( -size 400x36 "gradient:$barTop-$barBottom" \) -geometry +0+0 -composite \
  -fill none -stroke "$line" -draw "line 0,36 399,36" \
  -stroke "$light" -draw "line 0,37 399,37" \
  -stroke "$edge" -draw "rectangle 0,0 399,199" \
  -stroke "$line" -draw "rectangle 1,1 398,198" \
  "$tmp/bare.png"

# A sunken frame two pixels outside a box: dark above and left, light below
# and right, and a plain fill inside for the borderless control on top.
# Appends the drawing options to the array frames.
frames=()
frame() { # X Y W H FILL
  local x=$1 y=$2 w=$3 h=$4 fill=$5
  local l=$((x - 2)) t=$((y - 2)) r=$((x + w + 1)) b=$((y + h + 1))
  frames+=(-fill "$fill" -stroke none -draw "rectangle $((l + 1)),$((t + 1)) $((r - 1)),$((b - 1))"
           -fill none -stroke '#12151a' -draw "line $l,$t $r,$t" -draw "line $l,$t $l,$b"
           -stroke '#8d97a6' -draw "line $l,$b $r,$b" -draw "line $r,$t $r,$b"
           -stroke '#5c6676' -draw "line $((l + 1)),$((t + 1)) $((r - 1)),$((t + 1))")
}
frame 144 60 241 24 "$boxFill"
frame 144 104 241 81 "$memoFill"
"$im" "$tmp/bare.png" "${frames[@]}" "$tmp/body.png"

# --- buttons -------------------------------------------------------------------
faceTop='#f3f5f8'
faceBottom='#c3cad5'
border='#151920'
ink='#1c2633'
litTop='#fff6cf'
litBottom='#f2b93b'
litBorder='#6b4a00'
litInk='#2a1c00'

button 100 30 'Check Clipboard' "$faceTop" "$faceBottom" "$border" "$ink" "$cond" "$tmp/b6.png"
button 100 30 "Don't Check" "$faceTop" "$faceBottom" "$border" "$ink" "$cond" "$tmp/b7.png"
button 100 30 'Check Clipboard' "$litTop" "$litBottom" "$litBorder" "$litInk" "$cond" "$tmp/l6.png"
button 100 30 "Don't Check" "$litTop" "$litBottom" "$litBorder" "$litInk" "$cond" "$tmp/l7.png"
button 65 25 'Indonesia' "$faceTop" "$faceBottom" "$border" "$ink" "$cond" "$tmp/b5.png"
button 49 25 'English' "$faceTop" "$faceBottom" "$border" "$ink" "$cond" "$tmp/b4.png"

# Hide: a neutral button with a bar; close: a red one with a cross.
# Both are drawn 22 x 22 inside their 25 x 25 hot areas, which touch, so
# that a gap shows between them.
button 22 22 '' "$faceTop" "$faceBottom" "$border" "$ink" "$cond" "$tmp/b3.png"
"$im" "$tmp/b3.png" -fill "$ink" -stroke none -draw 'rectangle 6,13 15,15' "$tmp/b3.png"
button 22 22 '' '#f08a80' '#c0362c' '#4a0c07' white "$cond" "$tmp/b2.png"
"$im" "$tmp/b2.png" -fill none -stroke white -strokewidth 2.2 \
  -draw 'stroke-linecap round line 7,7 14,14 line 14,7 7,14' "$tmp/b2.png"

# --- the skin --------------------------------------------------------------------
"$im" "$tmp/body.png" \
  -fill '#000000' -font "$bold" -pointsize 21 -annotate +13+30 'Vesker' \
  -fill white -annotate +12+29 'Vesker' \
  -fill '#b9c3d2' -font "$sans" -pointsize 10 -annotate +16+58 'Amounts in words,' \
  -annotate +16+71 'from the keyboard' -annotate +16+84 'or the clipboard' \
  -fill white -font "$bold" -pointsize 11 -annotate +144+54 'Amount' \
  "$tmp/b2.png" -geometry +370+9 -composite \
  "$tmp/b3.png" -geometry +345+9 -composite \
  "$tmp/b4.png" -geometry +280+8 -composite \
  "$tmp/b5.png" -geometry +192+8 -composite \
  "$tmp/b6.png" -geometry +16+101 -composite \
  "$tmp/b7.png" -geometry +16+147 -composite \
  "$tmp/skin.png"
"$im" "$tmp/skin.png" "${jpeg[@]}" "$out/skin.jpg"

# The lit buttons sit on the same patch of skin as the plain ones, so only the
# button changes when they show. Image8's picture is one row taller (100 x 31).
"$im" "$tmp/body.png" -crop 100x31+16+101 +repage "$tmp/l6.png" -geometry +0+0 -composite \
  "${jpeg[@]}" "$out/lit6.jpg"
"$im" "$tmp/body.png" -crop 100x30+16+147 +repage "$tmp/l7.png" -geometry +0+0 -composite \
  "${jpeg[@]}" "$out/lit7.jpg"

# --- markers -------------------------------------------------------------------
# The window shows a marker at its own size, from its top-left corner, in a
# 33 x 18 frame: each flag fills the top 32 x 18 of its icon, the rest is clear.
"$im" -size 32x9 xc:'#ce1126' -size 32x9 xc:white -append \
  -fill none -stroke '#00000050' -draw 'rectangle 0,0 31,17' \
  -background none -extent 32x32 "$tmp/ina.png"
"$im" "$tmp/ina.png" "${png[@]}" "$out/ina.ico"
"$im" "$tmp/ina.png" "${png[@]}" "PNG32:$out/ina.png"

# A plain Union Flag drawn four times larger, then reduced.
"$im" -size 128x72 xc:'#012169' -stroke white -strokewidth 16 \
  -draw 'line 0,0 127,71' -draw 'line 127,0 0,71' \
  -stroke '#c8102e' -strokewidth 6 -draw 'line 0,0 127,71' -draw 'line 127,0 0,71' \
  -stroke none -fill white -draw 'rectangle 50,0 77,71' -draw 'rectangle 0,24 127,47' \
  -fill '#c8102e' -draw 'rectangle 56,0 71,71' -draw 'rectangle 0,29 127,42' \
  -resize 32x18! -background none -extent 32x32 "$tmp/uk.png"
"$im" "$tmp/uk.png" "${png[@]}" "$out/uk.ico"
"$im" "$tmp/uk.png" "${png[@]}" "PNG32:$out/uk.png"

# --- the program's icon: 16 colours ---------------------------------------------
"$im" -size 128x128 xc:none -fill '#2f5e9e' -stroke '#13294a' -strokewidth 6 \
  -draw 'roundrectangle 5,5 122,122 22,22' \
  -stroke none -fill white -font "$bold" -pointsize 96 -gravity center -annotate +0-6 'V' \
  -fill '#f2b93b' -draw 'rectangle 28,98 100,108' \
  -resize 32x32 -channel A -threshold 50% +channel \
  +dither -colors 16 "$tmp/icon.png"
"$im" "$tmp/icon.png" "${png[@]}" "PNG8:$out/vesker.png"
"$im" "$tmp/icon.png" "${png[@]}" -colors 16 "$out/vesker.ico"

# --- the program's icon, larger: the same drawing at 256 x 256 in full colour
# with smooth edges, made smaller for each installed size.
"$im" -size 256x256 xc:none -fill '#2f5e9e' -stroke '#13294a' -strokewidth 12 \
  -draw 'roundrectangle 10,10 245,245 44,44' \
  -stroke none -fill white -font "$bold" -pointsize 192 -gravity center -annotate +0-12 'V' \
  -fill '#f2b93b' -draw 'rectangle 56,196 200,216' "$tmp/icon-256.png"
for size in 48 64 128 256; do
  "$im" "$tmp/icon-256.png" -resize "${size}x${size}" "${png[@]}" "PNG32:$out/vesker-$size.png"
done

echo "make-artwork: wrote skin.jpg lit6.jpg lit7.jpg ina.ico uk.ico ina.png uk.png vesker.ico vesker.png vesker-{48,64,128,256}.png in $out"
