# Sourced by the scripts that play the built game from outside (tools/soak.sh,
# tools/make_screenshot.sh). Needs DISPLAY, xdotool and a C compiler with
# Xlib.
#
# zw_begin: a temporary folder (zw_work) and an Xvfb of its own; both, and a
#   program still running, go when the script exits.
# zw_start_game GAME-FOLDER: runs the program in zw_work/game, a folder of
#   links to the runnable folder without its savegame/; sets pid and window
#   once the 1024 x 768 game window shows its main menu.
# zw_click NAME: a left click on a button of the screens (see zw_buttons).
# zw_close_game: asks the window to close as a window manager does and waits;
#   sets status to the program's exit status.

# Window pixels of the screens' buttons, from the top left, as the game's
# start camera shows them.
declare -A zw_buttons=(
    [NEW]="57 111" [CONTINUE]="57 165" [UPSPEED]="92 265" [DOWNSPEED]="19 262"
    [UPFIELD]="92 365" [DOWNFIELD]="19 365" [UPLANG]="92 466" [DOWNLANG]="19 468"
    [VSYNC]="57 520" [ABOUT]="57 574" [YES]="194 384" [NO]="831 384" [OK]="512 437" [BACK]="57 711"
)

zw_begin() {
    zw_work=$(mktemp -d)
    pid=
    source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
    zw_start_xvfb
    trap zw_end EXIT
}

zw_end() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$zw_work"
    kill "$ZW_XVFB_PID" 2>/dev/null || true
}

zw_start_game() {
    local game=$1 work=$zw_work entry name w
    cc -O2 -o "$work/close-window" "$(dirname "${BASH_SOURCE[0]}")/zw_close_window.c" -lX11
    mkdir "$work/game"
    for entry in "$game"/*; do
        name=$(basename "$entry")
        [ "$name" = savegame ] || ln -s "$entry" "$work/game/$name"
    done
    (cd "$work/game" && exec ./zirconword 2>"$work/stderr.txt") &
    pid=$!
    window=
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended at start:"; cat "$work/stderr.txt"; return 1; }
        for w in $(xdotool search --pid "$pid" 2>/dev/null || true); do
            if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 1024x768'; then
                window=$w
            fi
        done
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no game window within 60 s"; return 1; }
    sleep 3
}

zw_click() {
    local x y
    read -r x y <<<"${zw_buttons[$1]}"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

zw_close_game() {
    "$zw_work/close-window" "$window"
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    status=0
    wait "$pid" || status=$?
    pid=
}
