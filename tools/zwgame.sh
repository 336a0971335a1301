# shellcheck shell=bash
# Sourced: drives the built program from outside, as a player would, on the
# display in DISPLAY (start one with tools/xvfb.sh). Needs xdotool, xwd and
# ImageMagick's convert, and zw_xclose, which the build makes in build/tests/
# (ZW_TOOLS_DIR, else found beside the runnable folder).
#
#   zw_game_farm GAME_DIR      a temporary runnable folder (ZW_FARM) of links
#   zw_game_start              starts the program there (ZW_GAME_PID), waits
#                              for its 1024 x 768 window (ZW_GAME_WINDOW)
#   zw_game_wait_menu FILE     waits until the main menu is drawn
#   zw_game_wait_steady FILE X Y W H
#                              waits until a rectangle of the window holds still
#   zw_game_wait_change BEFORE AFTER X Y W H PERCENT
#                              waits until a rectangle differs from a picture
#   zw_game_point NAME         a button's centre in window pixels: "x y"
#   zw_game_move X Y           moves the pointer to a window pixel
#   zw_game_click NAME         left click on a button of the screens
#   zw_game_hold KEY SECONDS   holds a key (xdotool key names)
#   zw_game_shot FILE          screenshot of the window as PNG
#   zw_game_close              closes the window as a window manager would,
#                              waits for the exit and returns its status
#   zw_game_rss                resident memory of the program in kB
#   zw_game_stop               ends the program and removes the farm
#   zw_differing A B X Y W H FUZZ
#                              pixels of a rectangle that differ between two
#                              pictures by more than FUZZ percent
#   zw_shots_differ A B "X Y W H"
#                              the same for screenshots ZW_SHOTS/A.png and
#                              B.png, by more than 4 percent
#   zw_wait_differ A B "X Y W H" OP LIMIT
#                              takes screenshots ZW_SHOTS/B.png until that
#                              count compares with LIMIT as OP; prints it
#
# Button places come from where the screens put them: camera-fixed
# transforms in front of the camera, projected with its 45 degree view of the
# 1024 x 768 window. Moving the camera does not move them (the screens follow
# it). Field places assume the camera at its start (Home).

ZW_GAME_W=1024
ZW_GAME_H=768
# Deadlines in seconds: for the program's start, and for anything else it is
# waited for. Generous: a busy machine or a sanitizer build is slow, and
# each wait ends as soon as its condition holds.
ZW_START_SECONDS=${ZW_START_SECONDS:-180}
ZW_WAIT_SECONDS=${ZW_WAIT_SECONDS:-120}

zw_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${ZW_FARM:-}" ] && [ -s "$ZW_FARM/stderr.txt" ]; then
        echo "--- the program's standard error:" >&2
        tail -n 40 "$ZW_FARM/stderr.txt" >&2
    fi
    return 1
}

zw_game_farm() {
    local game entry name
    game=$(cd "$1" && pwd) || { zw_fail "no runnable folder $1"; return 1; }
    [ -x "$game/zirconword" ] || { zw_fail "no program $game/zirconword"; return 1; }
    ZW_FARM=$(mktemp -d "${TMPDIR:-/tmp}/zwgame.XXXXXX")
    for entry in "$game"/*; do
        name=$(basename "$entry")
        [ "$name" = savegame ] || ln -s "$entry" "$ZW_FARM/$name"
    done
    ZW_TOOLS_DIR=${ZW_TOOLS_DIR:-$game/../tests}
    [ -x "$ZW_TOOLS_DIR/zw_xclose" ] || { zw_fail "no $ZW_TOOLS_DIR/zw_xclose (build the tests)"; return 1; }
}

# Projects a camera-fixed point to window pixels: the point at translation
# T of a transform turned by `turn` radians about y and scaled by S, local
# point L: T + Ry(turn) (S * L). Prints "x y".
zw_project() {
    awk -v tx="$1" -v ty="$2" -v tz="$3" -v turn="$4" -v sx="$5" -v sy="$6" -v sz="$7" \
        -v lx="$8" -v ly="$9" -v lz="${10}" -v w="$ZW_GAME_W" -v h="$ZW_GAME_H" 'BEGIN {
        px = sx * lx; py = sy * ly; pz = sz * lz
        x = tx + px * cos(turn) + pz * sin(turn)
        y = ty + py
        z = tz - px * sin(turn) + pz * cos(turn)
        t = sin(22.5 * 3.14159265358979 / 180) / cos(22.5 * 3.14159265358979 / 180)
        printf "%d %d\n", w / 2 * (1 + x / (-z) / (t * w / h)) + 0.5, h / 2 * (1 - y / (-z) / t) + 0.5
    }'
}

# A point of the field (world units) seen from the camera's start, (0, 1, 20).
zw_field_point() {
    zw_project "$1" "$(awk -v y="$2" 'BEGIN { print y - 1 }')" "$(awk -v z="$3" 'BEGIN { print z - 20 }')" \
        0 1 1 1 0 0 0
}

# Centre of a button (or a panel's value) in window pixels.
zw_game_point() {
    # The menu's rows: turned 0.4 about y, scaled (0.05, 0.05, 0.02).
    local menu=(0.4 0.05 0.05 0.02)
    case "$1" in
    new) zw_project -0.5 0.30 -1 "${menu[@]}" 0 0 0 ;;
    continue) zw_project -0.5 0.24 -1 "${menu[@]}" 0 0 0 ;;
    speed-up) zw_project -0.5 0.13 -1 "${menu[@]}" 0.7 0 1 ;;
    speed-down) zw_project -0.5 0.13 -1 "${menu[@]}" -0.7 0 1 ;;
    field-up) zw_project -0.5 0.02 -1 "${menu[@]}" 0.7 0 1 ;;
    field-down) zw_project -0.5 0.02 -1 "${menu[@]}" -0.7 0 1 ;;
    lang-up) zw_project -0.5 -0.09 -1 "${menu[@]}" 0.7 0 1 ;;
    lang-down) zw_project -0.5 -0.09 -1 "${menu[@]}" -0.7 0 1 ;;
    vsync) zw_project -0.5 -0.15 -1 "${menu[@]}" 0 0 0 ;;
    about) zw_project -0.5 -0.21 -1 "${menu[@]}" 0 0 0 ;;
    ok) zw_project 0 -0.06 -1 0 1 1 1 0 0 0 ;;
    yes) zw_project -0.35 0 -1 0 1 1 1 0 0 0 ;;
    no) zw_project 0.35 0 -1 0 1 1 1 0 0 0 ;;
    back) zw_project -0.5 -0.36 -1 "${menu[@]}" 0 0 0 ;;
    score-value) zw_project 0.485 0.25 -1 -0.4 0.05 0.05 0.02 0 0 0 ;;
    upper-panel) zw_project 0 0.385 -1 0 1 1 1 0 0 0 ;;
    *) zw_fail "no button named $1"; return 1 ;;
    esac
}

zw_game_start() {
    local w geometry deadline=$((SECONDS + ZW_START_SECONDS))
    (cd "$ZW_FARM" && exec ./zirconword >"$ZW_FARM/stdout.txt" 2>"$ZW_FARM/stderr.txt") &
    ZW_GAME_PID=$!
    ZW_GAME_WINDOW=
    while [ -z "$ZW_GAME_WINDOW" ] && [ $SECONDS -lt $deadline ]; do
        kill -0 "$ZW_GAME_PID" 2>/dev/null || { zw_fail "the program ended during start-up"; return 1; }
        for w in $(xdotool search --onlyvisible --pid "$ZW_GAME_PID" 2>/dev/null); do
            geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | tr '\n' ' ')
            # The whole window on the screen: it first opens smaller, centred,
            # and is moved to the corner after it has grown.
            case "$geometry" in *"X=0 Y=0 WIDTH=$ZW_GAME_W HEIGHT=$ZW_GAME_H "*) ZW_GAME_WINDOW=$w ;; esac
        done
        [ -n "$ZW_GAME_WINDOW" ] || sleep 0.1
    done
    [ -n "$ZW_GAME_WINDOW" ] || { zw_fail "no 1024 x 768 game window within $ZW_START_SECONDS s"; return 1; }
}

# Mean brightness (sum of r, g, b) of a square of side 2r around a point.
zw_brightness() {
    zw_mean "$1" $(($2 - $4)) $(($3 - $4)) $((2 * $4)) $((2 * $4)) | awk '{ print $1 + $2 + $3 }'
}

# Waits until the main menu is drawn: New stands out from the sky above it
# and beside it, and About from the sky beside it, in two screenshots one
# after the other. The grown window first shows the start-up logo in its
# corner (a blue letter cube where New will be) and nothing below it, so
# About tells the menu from the logo. Leaves the last screenshot in FILE.
zw_game_wait_menu() {
    local x y ax ay pair seen=0 button sky deadline=$((SECONDS + ZW_WAIT_SECONDS))
    read -r x y < <(zw_game_point new)
    read -r ax ay < <(zw_game_point about)
    while [ $SECONDS -lt $deadline ]; do
        zw_game_alive || { zw_fail "the program ended before the menu was drawn"; return 1; }
        zw_game_shot "$1"
        seen=$((seen + 1))
        for pair in "$x $y $x 30" "$x $y 140 $y" "$ax $ay 140 $ay"; do
            # shellcheck disable=SC2086
            set -- "$1" $pair
            button=$(zw_brightness "$1" "$2" "$3" 8)
            sky=$(zw_brightness "$1" "$4" "$5" 8)
            [ "$button" -gt $((sky + 60)) ] || [ "$button" -lt $((sky - 60)) ] || seen=0
        done
        [ $seen -ge 2 ] && return 0
        sleep 0.5
    done
    zw_fail "no main menu (New at $x,$y, About at $ax,$ay) within $ZW_WAIT_SECONDS s"
}

# Waits until a rectangle (X Y W H) of the window holds still: two
# screenshots one after the other differ in fewer than 10 of its pixels.
# Leaves the last screenshot in FILE.
zw_game_wait_steady() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 previous deadline=$((SECONDS + ZW_WAIT_SECONDS))
    previous="$file.previous.png"
    zw_game_shot "$previous" || return 1
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.3
        zw_game_alive || { zw_fail "the program ended"; return 1; }
        zw_game_shot "$file" || return 1
        if [ "$(zw_differing "$previous" "$file" "$x" "$y" "$w" "$h" 4)" -lt 10 ]; then
            rm -f "$previous"
            return 0
        fi
        mv "$file" "$previous"
    done
    zw_fail "the window's ${w}x$h+$x+$y does not hold still within $ZW_WAIT_SECONDS s"
}

# Waits until at least PERCENT of a rectangle (X Y W H) of the window
# differs from picture BEFORE (a screen shown or gone); leaves the last
# screenshot in AFTER.
zw_game_wait_change() {
    local before=$1 after=$2 deadline=$((SECONDS + ZW_WAIT_SECONDS))
    while [ $SECONDS -lt $deadline ]; do
        zw_game_alive || { zw_fail "the program ended"; return 1; }
        zw_game_shot "$after" || return 1
        [ "$(zw_changed "$before" "$after" "$3" "$4" "$5" "$6" 10)" -ge "$7" ] && return 0
        sleep 0.3
    done
    zw_fail "${5}x$6+$3+$4 of the window did not change within $ZW_WAIT_SECONDS s"
}

zw_game_alive() {
    kill -0 "$ZW_GAME_PID" 2>/dev/null
}

zw_game_move() {
    xdotool mousemove --window "$ZW_GAME_WINDOW" "$1" "$2"
}

zw_game_click() {
    local at
    at=$(zw_game_point "$1") || return 1
    # Hover first, so the press is picked where the cursor is.
    # shellcheck disable=SC2086
    zw_game_move $at
    sleep 0.15
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.2
}

zw_game_hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

zw_game_shot() {
    xwd -silent -id "$ZW_GAME_WINDOW" | convert xwd:- PNG24:"$1"
}

zw_game_rss() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$ZW_GAME_PID/status" 2>/dev/null
}

# Closes the window; waits for the exit; returns its status (124 when it
# did not end).
zw_game_close() {
    local deadline=$((SECONDS + ZW_WAIT_SECONDS))
    "$ZW_TOOLS_DIR/zw_xclose" "$ZW_GAME_WINDOW" || return 1
    while zw_game_alive && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    if zw_game_alive; then
        kill "$ZW_GAME_PID" 2>/dev/null
        wait "$ZW_GAME_PID" 2>/dev/null
        return 124
    fi
    wait "$ZW_GAME_PID"
}

zw_game_stop() {
    if [ -n "${ZW_GAME_PID:-}" ] && zw_game_alive; then
        kill "$ZW_GAME_PID" 2>/dev/null || true
        wait "$ZW_GAME_PID" 2>/dev/null || true
    fi
    [ -n "${ZW_FARM:-}" ] && rm -rf "$ZW_FARM"
    ZW_FARM=
}

# The bytes of a file as hexadecimal pairs separated by blanks.
zw_hex() {
    od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Three signed 32-bit little-endian integers of a 12-byte record: "a b c".
zw_record() {
    od -An -v -t d4 --endian=little "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Mean colour of a rectangle of a picture, 0..255 per channel: "r g b".
zw_mean() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -scale '1x1!' \
        -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:
}

# Pixels of a rectangle (X Y W H) that differ by more than FUZZ percent
# between two pictures of the same size: zw_differing A B X Y W H FUZZ.
zw_differing() {
    local count
    count=$(convert "$1" "$2" -crop "${5}x${6}+${3}+${4}" +repage -fuzz "${7}%" \
        -compose difference -metric AE -compare -format '%[distortion]' info: 2>&1) || true
    case "$count" in
    '' | *[!0-9.e+]*) zw_fail "cannot compare $1 with $2: $count"; echo 999999999 ;;
    *) awk -v c="$count" 'BEGIN { printf "%d\n", c }' ;;
    esac
}

# Share (percent) of the pixels of a rectangle that differ by more than
# `fuzz` percent between two pictures of the same size.
zw_changed() {
    local count
    count=$(zw_differing "$@")
    awk -v c="$count" -v n=$(($5 * $6)) 'BEGIN { printf "%d\n", 100 * c / n }'
}

# Pixels of a rectangle that differ between two screenshots in ZW_SHOTS.
zw_shots_differ() { # zw_shots_differ A B "X Y W H"
    # shellcheck disable=SC2086
    zw_differing "$ZW_SHOTS/$1.png" "$ZW_SHOTS/$2.png" $3 4
}

# Waits until `zw_shots_differ A B BOX` compares with LIMIT as OP (-gt or
# -lt), taking a new screenshot B each time; prints the last count.
zw_wait_differ() { # zw_wait_differ A B "BOX" OP LIMIT
    local deadline=$((SECONDS + ZW_WAIT_SECONDS)) count
    while :; do
        zw_game_shot "$ZW_SHOTS/$2.png" || return 1
        count=$(zw_shots_differ "$1" "$2" "$3")
        { [ "$count" "$4" "$5" ] || [ $SECONDS -ge $deadline ]; } && break
        sleep 0.3
    done
    echo "$count"
}
