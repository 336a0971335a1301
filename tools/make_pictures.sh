#!/usr/bin/env bash
# Draws the pictures of the key help and of the upper panel into textures/:
# six key caps (W, A, D and the three arrows) and six panel icons (score,
# level, zircon, bonus, attempts, next letter). Each is 128 x 128, drawn on a
# transparent ground with bold shapes so it reads at about one unit wide, and
# written as 32-bit RGBA true colour (FreeImage cannot read palette or
# greyscale pixels one by one).
# Usage: tools/make_pictures.sh   (from anywhere; writes into the source tree)
set -euo pipefail
cd "$(dirname "$0")/.."

convert=/usr/bin/convert
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p textures

write() { # file, then the drawing arguments
    local file=$1
    shift
    "$convert" -size 128x128 xc:none "$@" -alpha on -define png:color-type=6 -define png:exclude-chunk=date,time "PNG32:textures/$file"
}

# A light key cap with a dark rim and a shaded lower edge.
cap=(-fill '#4b5563' -draw 'roundrectangle 6,12 121,122 18,18'
     -fill '#e5e9ef' -stroke '#4b5563' -strokewidth 3 -draw 'roundrectangle 6,6 121,112 18,18'
     -stroke none -fill '#f8fafc' -draw 'roundrectangle 18,14 109,100 14,14')
letterKey() { # file letter
    write "$1" "${cap[@]}" -fill '#1f2937' -font "$font" -pointsize 66 -gravity center -annotate +0-6 "$2"
}
arrowKey() { # file rotation (degrees, the arrow points up at 0)
    write "$1" "${cap[@]}" -fill '#1f2937' \
          -draw "translate 64,57 rotate $2 polygon 0,-36 34,2 12,2 12,34 -12,34 -12,2 -34,2"
}
letterKey key_w.png W
letterKey key_a.png A
letterKey key_d.png D
arrowKey key_up_arrow.png 0
arrowKey key_left_arrow.png -90
arrowKey key_right_arrow.png 90

# Score: a gold coin with a star.
write money.png \
    -fill '#a16207' -draw 'circle 64,68 64,10' \
    -fill '#facc15' -stroke '#a16207' -strokewidth 4 -draw 'circle 64,62 64,8' \
    -stroke none -fill '#fde68a' -draw 'circle 64,62 64,22' \
    -fill '#ca8a04' -draw 'polygon 64,30 73,52 97,53 78,68 85,91 64,78 43,91 50,68 31,53 55,52'

# Level: three rising steps with an arrow over them.
write level.png \
    -fill '#15803d' -draw 'rectangle 10,88 46,120' -draw 'rectangle 46,64 82,120' -draw 'rectangle 82,40 118,120' \
    -fill '#4ade80' -draw 'rectangle 14,92 42,116' -draw 'rectangle 50,68 78,116' -draw 'rectangle 86,44 114,116' \
    -fill '#f97316' -draw 'polygon 12,70 60,22 50,12 92,8 88,50 78,40 30,88'

# Zircon: a cut gem seen from the side, crown facets above the girdle.
write zircon.png \
    -fill '#0c4a6e' -draw 'polygon 30,20 98,20 124,50 64,122 4,50' \
    -fill '#38bdf8' -draw 'polygon 33,24 95,24 118,50 10,50' \
    -fill '#7dd3fc' -draw 'polygon 33,24 50,50 10,50' -draw 'polygon 95,24 118,50 78,50' \
    -fill '#e0f2fe' -draw 'polygon 50,24 78,24 64,50' \
    -fill '#0284c7' -draw 'polygon 10,54 118,54 64,116' \
    -fill '#0ea5e9' -draw 'polygon 40,54 88,54 64,116' \
    -fill white -draw 'polygon 40,30 48,30 38,44'

# Bonus: a red star with a multiplication sign.
write bonus.png \
    -fill '#7f1d1d' -draw 'polygon 64,6 80,44 122,46 89,72 101,114 64,90 27,114 39,72 6,46 48,44' \
    -fill '#ef4444' -draw 'polygon 64,14 77,48 112,50 85,70 95,104 64,84 33,104 43,70 16,50 51,48' \
    -fill white -font "$font" -pointsize 48 -gravity center -annotate +0+6 '×'

# Attempts: a round arrow, as on a retry button.
write attempts.png \
    -fill none -stroke '#6d28d9' -strokewidth 18 -draw 'arc 18,18 110,110 -60,210' \
    -stroke none -fill '#6d28d9' -draw 'polygon 96,4 122,48 74,46'

# Next letter: a letter cube in the game's cube colour with an up arrow.
write next.png \
    -fill '#0f5f7d' -draw 'roundrectangle 14,24 120,122 14,14' \
    -fill '#1bc2fa' -draw 'roundrectangle 8,18 112,116 14,14' \
    -fill white -font "$font" -pointsize 60 -gravity center -annotate -14+8 'A' \
    -fill '#f97316' -gravity northwest -draw 'polygon 100,2 124,30 110,30 110,50 90,50 90,30 76,30'
