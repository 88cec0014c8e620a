#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT
#
# The picture of the Windows installer's finish page (NSIS's welcome and
# finish pages show one at their left, 164 x 314): the program's icon, as
# resources/make-artwork.sh draws it at 256 x 256, on the window's own colours,
# with its name and what it does, as the window's skin says it. A 24-bit BMP
# without an alpha channel, which every Windows draws. The same bytes at every
# build (a BMP carries no date).
# Usage: packaging/installer-picture.sh OUT.bmp
# Needs the Debian packages imagemagick and fonts-dejavu-core.
set -euo pipefail
out=$1
repo=$(cd "$(dirname "$0")/.." && pwd)
im=/usr/bin/convert # another convert may come first on PATH
fonts=/usr/share/fonts/truetype/dejavu
bold=$fonts/DejaVuSans-Bold.ttf
sans=$fonts/DejaVuSans.ttf
for f in "$bold" "$sans"; do
  [[ -r $f ]] || { echo "installer-picture: missing font $f (install fonts-dejavu-core)" >&2; exit 1; }
done
[[ -x $im ]] || { echo "installer-picture: missing $im (install imagemagick)" >&2; exit 1; }

# The skin's body gradient and its small print's colour.
"$im" -size 164x314 'gradient:#4a5464-#343b47' \
  \( "$repo/resources/vesker-256.png" -resize 112x112 \) -geometry +26+44 -composite \
  -font "$bold" -pointsize 22 -gravity north \
  -fill '#000000' -annotate +1+183 'Vesker' -fill white -annotate +0+182 'Vesker' \
  -font "$sans" -pointsize 11 -fill '#b9c3d2' \
  -annotate +0+222 'Amounts in words,' -annotate +0+238 'from the keyboard' \
  -annotate +0+254 'or the clipboard' \
  -alpha off -type TrueColor -strip "BMP3:$out"
