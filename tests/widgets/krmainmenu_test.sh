#!/usr/bin/env bash
# The built program starts into the main menu: New at the top left, Continue
# below it only when a saved game exists, and New lights up under the pointer.
# Runs the program in a temporary copy of its folder on a display of its own
# and reads pixels of screenshots.
set -euo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
stop() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=
}
source "$here/../../tools/xvfb.sh"
zw_start_xvfb
trap 'stop; rm -rf "$work"; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT

for entry in "$game"/*; do
    name=$(basename "$entry")
    [ "$name" = savegame ] || ln -s "$entry" "$work/$name"
done
cd "$work"

# Red, green and blue of the screen pixel at (x, y), from the top left.
pixel() {
    import -window root shot.png
    /usr/bin/convert shot.png -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
# A menu box: the button colour, bright in green and blue; the sky is not.
is_box() {
    local r g b
    read -r r g b <<<"$1"
    [ "$g" -gt 150 ] && [ "$b" -gt 200 ]
}

# Where the rows stand in the 1024 x 768 window, on the left of each box
# (clear of the caption).
new_at="20 100"
resume_at="20 160"

start() {
    ./zirconword 2>stderr.txt &
    pid=$!
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended:"; cat stderr.txt; exit 1; }
        if is_box "$(pixel $new_at)"; then
            return
        fi
        sleep 0.2
    done
    # A scene object compiled before the screens existed draws only the sky.
    echo "no main menu within 60 s (is the scene built with its screens?)"
    exit 1
}

# Without a save file: New, and sky where Continue would be.
rm -rf savegame
start
is_box "$(pixel $resume_at)" && { echo "Continue shown without a saved game"; exit 1; }

# The pointer over New lights it up (the hover colour is brighter in red).
before=$(pixel $new_at)
xdotool mousemove 57 110
sleep 1
xdotool mousemove 58 111
sleep 1
after=$(pixel $new_at)
echo "New before the pointer: $before, under it: $after"
read -r r0 _ _ <<<"$before"
read -r r1 _ _ <<<"$after"
[ "$r1" -gt $((r0 + 10)) ] || { echo "New does not light up under the pointer"; exit 1; }
stop

# With a save file (score 0, level 2, attempts 1): Continue below New.
mkdir -p savegame
printf '\0\0\0\0\2\0\0\0\1\0\0\0' >savegame/save.skr
xdotool mousemove 1000 700
start
is_box "$(pixel $resume_at)" || { echo "Continue missing with a saved game"; exit 1; }
stop
echo "main menu as expected"
