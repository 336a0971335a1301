#!/usr/bin/env bash
# Draws the splash logo (textures/logo.png) and the six sky faces
# (skybox/art/*.jpg). Every file is written as true colour, never as a
# palette or greyscale image, so FreeImage can read each pixel's colour.
# Usage: tools/make_images.sh   (from anywhere; writes into the source tree)
set -euo pipefail
cd "$(dirname "$0")/.."

convert=/usr/bin/convert
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p textures skybox/art

# Logo, 512 x 256: a night-blue field with an amber frame, three letter cubes
# in the game's cube colour and the title.
args=(-size 512x256 gradient:'#0b1d3a-#1f6f8b'
      -fill none -stroke '#f2b134' -strokewidth 8 -draw 'rectangle 4,4 507,251' -stroke none)
cube() { # x y letter
    local x=$1 y=$2
    args+=(-fill '#0f5f7d' -draw "roundrectangle $((x + 5)),$((y + 5)) $((x + 53)),$((y + 53)) 8,8"
           -fill '#1bc2fa' -draw "roundrectangle $x,$y $((x + 48)),$((y + 48)) 8,8"
           -fill white -font "$font" -pointsize 34 -annotate "+$((x + 12))+$((y + 37))" "$3")
}
cube 40 40 Z
cube 40 100 I
cube 40 160 R
args+=(-fill '#06101f' -font "$font" -pointsize 50 -annotate +133+143 'Zircon Word'
       -fill white -annotate +130+140 'Zircon Word'
       -fill '#f2b134' -pointsize 17 -annotate +134+180 'steer the letters, light the words')
"$convert" "${args[@]}" -alpha on -define png:color-type=6 PNG32:textures/logo.png

for face in right left top bottom front back; do
    python3 tools/make_sky.py "$face" 512 |
        "$convert" ppm:- -type TrueColor -quality 92 "skybox/art/$face.jpg"
done
