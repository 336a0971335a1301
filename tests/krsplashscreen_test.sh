#!/usr/bin/env bash
# The start-up window of the built program shows the logo filling it.
# Runs the program in a temporary copy of its folder whose GLFW pauses after
# the first buffer swap (the splash), takes a screenshot of the window and
# compares it with textures/logo.png.
set -euo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: on the shared one another test's window may cover
# this one and spoil the screenshot.
source "$here/../tools/xvfb.sh"
zw_start_xvfb
trap 'cleanup; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT

for entry in "$game"/*; do
    name=$(basename "$entry")
    case "$name" in libs | savegame) ;; *) ln -s "$entry" "$work/$name" ;; esac
done
mkdir -p "$work/libs/linux"
for entry in "$game"/libs/linux/*; do
    ln -s "$(readlink -f "$entry")" "$work/libs/linux/$(basename "$entry")"
done
realglfw=$(readlink -f "$game/libs/linux/libglfw.so.3.3")
rm "$work/libs/linux/libglfw.so.3.3"
cc -shared -fPIC -o "$work/libs/linux/libglfw.so.3.3" "$here/krsplashscreen_pause.c" \
    -Wl,--no-as-needed "$realglfw" -ldl

cd "$work"
./zirconword 2>"$work/stderr.txt" &
pid=$!
for _ in $(seq 600); do
    [ -e splash-shown ] && break
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before the splash:"; cat stderr.txt; exit 1; }
    sleep 0.1
done
[ -e splash-shown ] || { echo "no splash within 60 s"; exit 1; }
window=$(cat splash-shown)

xwd -silent -id "$window" | /usr/bin/convert xwd:- PNG24:shot.png
touch splash-continue

size=$(/usr/bin/convert shot.png -format '%wx%h' info:)
[ "$size" = 512x256 ] || { echo "start-up window is $size, not 512x256"; exit 1; }
# Every pixel within a few levels of the logo's (the texture maps one texel to
# one pixel); a handful may differ where the driver rounds.
differing=$(/usr/bin/convert shot.png \( "$game/textures/logo.png" -background black -alpha remove \) \
    -fuzz 3% -metric AE -compare -format '%[distortion]' info: 2>&1 || true)
echo "pixels differing from the logo: $differing of 131072"
[ "${differing%.*}" -lt 100 ] 2>/dev/null || { echo "the window does not show the logo"; exit 1; }
