#!/usr/bin/env bash
# The built program starts into the main menu: its captions in the stored
# language, Continue only with a save file, New taking its hover colour under
# the pointer and losing it again, and a right-button drag turning the view
# while the menu stays where it is. Runs the program in temporary runnable
# folders on a display of its own, drives the pointer with xdotool and
# compares screenshots. Every change is waited for, with a deadline: on a
# busy machine the program draws few frames.
set -uo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/xvfb.sh"
source "$here/../../tools/zwgame.sh"

zw_start_xvfb || exit 1
shots=$(mktemp -d "${TMPDIR:-/tmp}/startmenu.XXXXXX")
ZW_SHOTS=$shots
trap 'zw_game_stop; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT

# Keeps the pictures of a failed run where they can be looked at.
fail() {
    zw_fail "$* (screenshots in $shots)"
    exit 1
}

# Rectangles of the 1024 x 768 window (x y width height from the top left).
new_box="5 83 100 50"        # the New row
new_inside="15 92 80 30"     # inside New's box, its caption included
resume_box="5 142 100 45"    # the Continue row
menu_box="0 60 130 560"      # the menu's column, New to About
view_box="200 150 600 400"   # the field and the sky behind it
read -r new_x new_y < <(zw_game_point new)
read -r resume_x resume_y < <(zw_game_point continue)

# A 12-byte record of three little-endian 32-bit integers.
record() {
    local v out=
    for v in "$@"; do
        out+=$(printf '\\%03o\\%03o\\%03o\\%03o' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))
    done
    printf '%b' "$out"
}

# Starts the program in a fresh folder with the given options (speed, field,
# language) and save file ("" for none), and waits until its menu is drawn
# and holds still; the menu's screenshot goes to $shots/NAME.png.
start_menu() {
    local name=$1 options=$2 save=$3
    zw_game_farm "$game" || exit 1
    mkdir "$ZW_FARM/savegame"
    # shellcheck disable=SC2086
    record $options >"$ZW_FARM/savegame/saveOptions.skr"
    # shellcheck disable=SC2086
    [ -z "$save" ] || record $save >"$ZW_FARM/savegame/save.skr"
    # The pointer away from the menu while it opens.
    xdotool mousemove 1000 700
    zw_game_start || fail "$name: no game window"
    zw_game_wait_menu "$shots/$name.png" || fail "$name: no main menu"
    # shellcheck disable=SC2086
    zw_game_wait_steady "$shots/$name.png" $menu_box || fail "$name: the menu does not hold still"
}

# Closes the window: the program exits 0 without a sanitizer report, and
# leaves the save file as it was and the options as they were stored.
close_menu() {
    local name=$1 options=$2 save=$3 status
    zw_game_close
    status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status after the close request"
    ! grep -qE 'Sanitizer|runtime error:' "$ZW_FARM/stderr.txt" || fail "$name: sanitizer report"
    # shellcheck disable=SC2086
    cmp -s "$ZW_FARM/savegame/saveOptions.skr" <(record $options) ||
        fail "$name: options file holds '$(zw_hex "$ZW_FARM/savegame/saveOptions.skr")' after closing"
    if [ -z "$save" ]; then
        [ ! -e "$ZW_FARM/savegame/save.skr" ] || fail "$name: a save file appeared in the menu"
    else
        # shellcheck disable=SC2086
        cmp -s "$ZW_FARM/savegame/save.skr" <(record $save) || fail "$name: the save file changed in the menu"
    fi
    zw_game_stop
}

# Whether a button's box (bright blue) stands at the left of a row, clear of
# its caption: the sky there is darker.
is_box() { # is_box SHOT X Y
    local r g b
    read -r r g b < <(zw_mean "$shots/$1.png" $(($2 - 35)) $(($3 - 4)) 8 8)
    [ "$g" -gt 150 ] && [ "$b" -gt 200 ]
}

english="5 5 0"

# English, no save: New, and no Continue.
start_menu en "$english" ""
is_box en "$new_x" "$new_y" || fail "no New button box at $new_x,$new_y"
is_box en "$resume_x" "$resume_y" && fail "Continue shown without a save file"

# Hover: New takes another colour under the pointer, and its own again when
# the pointer leaves.
zw_game_move "$new_x" "$new_y"
hovered=$(zw_wait_differ en hover "$new_box" -gt 1000)
zw_game_move 1000 700
restored=$(zw_wait_differ en away "$new_box" -lt 20)
echo "New under the pointer: $hovered pixels changed; pointer away: $restored differ from before"
[ "$hovered" -gt 1000 ] || fail "New does not change its colour under the pointer"
[ "$restored" -lt 20 ] || fail "New keeps its hover colour after the pointer left"

# Right drag: the view turns, the sky behind the field moves; the menu
# follows the camera: New stays where it was (the sky around it moves).
zw_game_move 512 384
xdotool mousedown 3
for x in 540 580 620 660; do zw_game_move "$x" 384; done
xdotool mouseup 3
turned=$(zw_wait_differ away turned "$view_box" -gt 20000)
menu_moved=$(zw_shots_differ away turned "$new_inside")
echo "right drag: $turned pixels of the view changed, $menu_moved inside New"
[ "$turned" -gt 20000 ] || fail "a right-button drag does not turn the view"
[ "$menu_moved" -lt 20 ] || fail "the menu moved with the view"
close_menu en "$english" ""

# With a save file: Continue below New, and New as it was.
saved="120 3 2"
start_menu saved "$english" "$saved"
resume=$(zw_shots_differ en saved "$resume_box")
same_new=$(zw_shots_differ en saved "$new_box")
echo "with a save file: Continue row $resume pixels changed, New row $same_new"
is_box saved "$resume_x" "$resume_y" || fail "Continue is not shown with a save file"
[ "$resume" -gt 2000 ] || fail "the Continue row hardly changed with a save file"
[ "$same_new" -lt 20 ] || fail "New changed with a save file"
close_menu saved "$english" "$saved"

# Each stored language: New's caption changes, its box does not.
previous=en
for language in "ru 1" "de 2"; do
    read -r name number <<<"$language"
    start_menu "$name" "5 5 $number" ""
    is_box "$name" "$new_x" "$new_y" || fail "$name: no New button box"
    captions=$(zw_shots_differ en "$name" "$new_box")
    other=$(zw_shots_differ "$previous" "$name" "$new_box")
    echo "$name captions: New row $captions pixels unlike English, $other unlike $previous"
    [ "$captions" -gt 30 ] || fail "$name: the captions do not follow the stored language"
    [ "$other" -gt 30 ] || fail "$name: the captions are those of $previous"
    close_menu "$name" "5 5 $number" ""
    previous=$name
done
rm -rf "$shots"
echo "main menu as expected"
