#!/usr/bin/env bash
# Input that the program reads late acts where the player made it. The
# program is held still (SIGSTOP) while the player acts, as a long frame
# would hold it, and let go (SIGCONT) afterwards: a right drag made meanwhile
# turns the view, and a click on New followed by a move away opens the key
# help. Every change is waited for, with a deadline.
set -uo pipefail
game=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/xvfb.sh"
source "$here/../../tools/zwgame.sh"

zw_start_xvfb || exit 1
shots=$(mktemp -d "${TMPDIR:-/tmp}/heldinput.XXXXXX")
ZW_SHOTS=$shots
trap 'kill -CONT "${ZW_GAME_PID:-0}" 2>/dev/null; zw_game_stop; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT

fail() {
    zw_fail "$* (screenshots in $shots)"
    exit 1
}

# Rectangles of the 1024 x 768 window (x y width height from the top left).
menu_box="0 60 130 560"      # the menu's column, New to About
new_box="5 83 100 50"        # the New row
view_box="200 150 600 400"   # the field and the sky behind it
dialog_box="160 355 700 110" # the key help's strip and its Ok
read -r new_x new_y < <(zw_game_point new)

# Stops the program and waits until it is stopped.
hold() {
    local state deadline=$((SECONDS + ZW_WAIT_SECONDS))
    kill -STOP "$ZW_GAME_PID" || fail "cannot stop the program"
    while [ $SECONDS -lt $deadline ]; do
        state=$(awk '{ print $3 }' "/proc/$ZW_GAME_PID/stat" 2>/dev/null)
        [ "$state" = T ] && return 0
        sleep 0.05
    done
    fail "the program did not stop"
}

let_go() {
    kill -CONT "$ZW_GAME_PID" || fail "cannot let the program go on"
}

zw_game_farm "$game" || exit 1
xdotool mousemove 1000 700
zw_game_start || fail "no game window"
zw_game_wait_menu "$shots/menu.png" || fail "no main menu"
# shellcheck disable=SC2086
zw_game_wait_steady "$shots/menu.png" $menu_box || fail "the menu does not hold still"
# shellcheck disable=SC2086
zw_game_wait_steady "$shots/menu.png" $view_box || fail "the view does not hold still"

# A right drag from the middle 148 pixels to the right, all of it while the
# program is held still; the pointer stays at its end. Taken as starting
# where the pointer is when the program reads it, the drag's moves would add
# up to nothing.
hold
zw_game_move 512 384
xdotool mousedown 3
for x in 540 580 620 660; do zw_game_move "$x" 384; done
xdotool mouseup 3
let_go
turned=$(zw_wait_differ menu turned "$view_box" -gt 20000)
echo "right drag while held still: $turned pixels of the view changed"
[ "$turned" -gt 20000 ] || fail "a right drag made while the program was held still does not turn the view"
# shellcheck disable=SC2086
zw_game_wait_steady "$shots/turned.png" $view_box || fail "the view does not hold still after the drag"

# A click on New, then the pointer away from the menu, while held still.
hold
zw_game_move "$new_x" "$new_y"
xdotool mousedown 1
xdotool mouseup 1
zw_game_move 1000 700
let_go
opened=$(zw_wait_differ turned help "$dialog_box" -gt 20000)
# The menu gives way to the key help (About would leave it standing).
menu_gone=$(zw_shots_differ turned help "$new_box")
echo "click on New while held still: $opened pixels of the key help's place changed, $menu_gone of New's row"
[ "$opened" -gt 20000 ] || fail "a click on New made while the program was held still opens no key help"
[ "$menu_gone" -gt 1000 ] || fail "the menu stayed: the click was taken for another button"

zw_game_close
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after the close request"
! grep -qE 'Sanitizer|runtime error:' "$ZW_FARM/stderr.txt" || fail "sanitizer report"
zw_game_stop
rm -rf "$shots"
echo "input read late acts where it was made"
