#!/usr/bin/env bash
# The built program starts into the main menu: its captions in the stored
# language, Continue only with a save file, New lighting up under the pointer,
# and a right-button drag turning the view. Runs the program in temporary
# copies of its folder on a display of its own, drives the pointer with
# xdotool and compares screenshots.
set -euo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
stop_game() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=
}
cleanup() {
    stop_game
    rm -rf "$work"
}
trap cleanup EXIT

source "$here/../../tools/xvfb.sh"
zw_start_xvfb
trap 'cleanup; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT

# Where the menu stands in the 1024 x 768 window (pixels from the top left).
new_x=55 new_y=108           # inside the New button
new_box=100x50+5+83          # the New row
resume_box=100x45+5+142      # the Continue row
view_box=600x400+200+150     # the field and the sky behind it

# A fresh runnable folder; $1: save file bytes or "", $2: options bytes or "".
make_folder() {
    local dir=$1 save=$2 options=$3
    mkdir -p "$dir"
    for entry in "$game"/*; do
        name=$(basename "$entry")
        [ "$name" = savegame ] || ln -s "$entry" "$dir/$name"
    done
    mkdir -p "$dir/savegame"
    [ -z "$save" ] || printf "$save" >"$dir/savegame/save.skr"
    [ -z "$options" ] || printf "$options" >"$dir/savegame/saveOptions.skr"
}

# Starts the program in folder $1 and waits for its game window.
start_game() {
    cd "$1"
    ./zirconword 2>"$1/stderr.txt" &
    pid=$!
    window=
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended:"; cat "$1/stderr.txt"; exit 1; }
        window=$(xdotool search --name "Zircon Word" 2>/dev/null | head -1 || true)
        if [ -n "$window" ]; then
            size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
            [ "$size" = 1024x768 ] && break
        fi
        sleep 0.1
    done
    [ "$size" = 1024x768 ] || { echo "no 1024x768 game window within 60 s"; exit 1; }
    # The menu is drawn once New shows its blue box (the machine may be busy).
    for _ in $(seq 120); do
        rgb=$(xwd -silent -id "$window" | /usr/bin/convert xwd:- -format "%[fx:int(255*p{$new_x,$new_y}.g)] %[fx:int(255*p{$new_x,$new_y}.b)]" info: 2>/dev/null || true)
        set -- $rgb
        [ "${1:-0}" -gt 150 ] && [ "${2:-0}" -gt 200 ] && break
        sleep 0.5
    done
    sleep 1
}

shot() { xwd -silent -id "$window" | /usr/bin/convert xwd:- PNG24:"$1"; }

# Pixels of box $3 that differ between screenshots $1 and $2.
differ() {
    /usr/bin/convert "$1" "$2" -crop "$3" +repage -fuzz 4% -metric AE -compare -format '%[distortion]' info: 2>&1 ||
        true
}

cc -o "$work/krclosewindow" "$here/krclosewindow.c" -ldl
close_game() {
    "$work/krclosewindow" "$window"
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "the program did not end when closed"; exit 1; fi
    wait "$pid" || { echo "the program failed on closing:"; cat stderr.txt; exit 1; }
    pid=
}

le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
options_en=$(le32 5)$(le32 5)$(le32 0)
options_ru=$(le32 5)$(le32 5)$(le32 1)
save=$(le32 120)$(le32 3)$(le32 2)

# English, no save: the menu without Continue.
make_folder "$work/en" "" "$options_en"
start_game "$work/en"
shot "$work/en.png"

# Hover: New takes its hover colour under the pointer and loses it again.
# Each change is waited for (up to 30 s) in case the machine is busy.
for _ in $(seq 60); do
    xdotool mousemove --window "$window" "$new_x" "$new_y"
    sleep 0.5
    shot "$work/hover.png"
    hovered=$(differ "$work/en.png" "$work/hover.png" "$new_box")
    [ "${hovered%.*}" -gt 50 ] && break
done
for _ in $(seq 60); do
    xdotool mousemove --window "$window" 1000 700
    sleep 0.5
    shot "$work/away.png"
    restored=$(differ "$work/en.png" "$work/away.png" "$new_box")
    [ "${restored%.*}" -lt 20 ] && break
done
echo "New under the pointer: $hovered pixels changed; pointer away: $restored"
[ "${hovered%.*}" -gt 50 ] || { echo "New does not change its colour under the pointer"; exit 1; }
[ "${restored%.*}" -lt 20 ] || { echo "New keeps its hover colour after the pointer left"; exit 1; }

# Right drag: the view turns, the sky behind the field moves.
xdotool mousemove --window "$window" 512 384 mousedown 3
for x in 540 580 620 660; do xdotool mousemove --window "$window" "$x" 384; sleep 0.1; done
xdotool mouseup 3
for _ in $(seq 60); do
    sleep 0.5
    shot "$work/turned.png"
    turned=$(differ "$work/away.png" "$work/turned.png" "$view_box")
    [ "${turned%.*}" -gt 5000 ] && break
done
echo "right drag: $turned pixels of the view changed"
[ "${turned%.*}" -gt 5000 ] || { echo "a right-button drag does not turn the view"; exit 1; }
close_game
[ -s "$work/en/savegame/saveOptions.skr" ] || { echo "closing did not save the options"; exit 1; }

# With a save file: Continue appears in its row; New stays as it was.
make_folder "$work/saved" "$save" "$options_en"
start_game "$work/saved"
shot "$work/saved.png"
close_game
resume=$(differ "$work/en.png" "$work/saved.png" "$resume_box")
same_new=$(differ "$work/en.png" "$work/saved.png" "$new_box")
echo "with a save file: Continue row $resume pixels changed, New row $same_new"
[ "${resume%.*}" -gt 200 ] || { echo "Continue is not shown with a save file"; exit 1; }
[ "${same_new%.*}" -lt 20 ] || { echo "New changed with a save file"; exit 1; }

# Russian stored: the captions change, the layout does not.
make_folder "$work/ru" "" "$options_ru"
start_game "$work/ru"
shot "$work/ru.png"
close_game
russian=$(differ "$work/en.png" "$work/ru.png" "$new_box")
echo "Russian captions: New row $russian pixels changed"
[ "${russian%.*}" -gt 30 ] || { echo "the captions do not follow the stored language"; exit 1; }
