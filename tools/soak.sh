#!/usr/bin/env bash
# Soak run: plays the built program for a while with random keys, clicks and
# games on an Xvfb of its own, then closes its window.
#
# Usage: tools/soak.sh [GAME_DIR [MINUTES]]
#   GAME_DIR  the runnable folder of a build with tests (default build/game);
#             zw_xclose is taken from ZW_TOOLS_DIR or GAME_DIR/../tests
#   MINUTES   how long to play (default 30)
#   ZW_SOAK_SEED=n  repeats a run's random choices
#
# Reports the games started and lost and the levels reached (read from the
# save file as the game writes it), the resident memory (VmRSS) after the
# warm-up and at the end. Fails when the program dies, prints a sanitizer
# report, does not exit 0 when its window is closed, or when its memory grew
# by more than 10 % (judged only in a build without AddressSanitizer, whose
# quarantine holds freed memory back).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/game}
minutes=${2:-30}
case "$minutes" in '' | *[!0-9]*) echo "MINUTES must be a whole number, not '$minutes'" >&2; exit 2 ;; esac
source "$here/xvfb.sh"
source "$here/zwgame.sh"

seed=${ZW_SOAK_SEED:-$(($(date +%s) % 32768))}
RANDOM=$seed

zw_start_xvfb || exit 1
trap 'zw_game_stop; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT
zw_game_farm "$game" || exit 1
save=$ZW_FARM/savegame/save.skr

report_failure() {
    echo "FAIL: $*"
    echo "--- the program's standard error (last lines):"
    tail -n 40 "$ZW_FARM/stderr.txt"
    exit 1
}

# The save file is replaced at every write: a new inode is a new write.
# A record 0 1 1 is a new game, more attempts a lost game, a higher level a
# level reached.
started=0 lost=0 levels=0 highest=1 last_inode='' last_record=''
watch_save() {
    local inode record level attempts _ p_level p_attempts
    inode=$(stat -c %i "$save" 2>/dev/null) || return 0
    [ "$inode" = "$last_inode" ] && return 0
    record=$(zw_record "$save")
    read -r _ level attempts <<<"$record"
    read -r _ p_level p_attempts <<<"${last_record:-0 1 1}"
    if [ "$record" = "0 1 1" ]; then
        started=$((started + 1))
    elif [ "$attempts" -gt "$p_attempts" ]; then
        lost=$((lost + 1))
    elif [ "$level" -gt "$p_level" ]; then
        levels=$((levels + level - p_level))
    fi
    [ "$level" -gt "$highest" ] && highest=$level
    last_inode=$inode
    last_record=$record
}

pick() { # one of the arguments at random
    local choices=("$@")
    echo "${choices[RANDOM % ${#choices[@]}]}"
}

pause() { # a random pause of $1..$2 tenths of a second
    sleep "$(awk -v t=$(($1 + RANDOM % ($2 - $1 + 1))) 'BEGIN { print t / 10 }')"
}

drag() { # a short drag with button $1 from the centre
    zw_game_move 512 384
    xdotool mousedown "$1"
    zw_game_move $((512 + RANDOM % 200 - 100)) $((384 + RANDOM % 200 - 100))
    sleep 0.1
    xdotool mouseup "$1"
}

# One random step of a player: mostly letting letters rise and steering
# them, sometimes the game's buttons, keys and settings, rarely anything.
step() {
    local r=$((RANDOM % 100))
    if [ $r -lt 30 ]; then
        pause 5 15
    elif [ $r -lt 50 ]; then
        zw_game_hold "$(pick a d Left Right)" "0.$((2 + RANDOM % 8))"
    elif [ $r -lt 58 ]; then
        xdotool key "$(pick w Up)"
    elif [ $r -lt 62 ]; then
        xdotool key "$(pick f r u Home)"
    elif [ $r -lt 80 ]; then
        zw_game_click "$(pick back back new yes yes ok continue continue no)"
    elif [ $r -lt 88 ]; then
        zw_game_click "$(pick speed-up speed-up speed-down field-up field-down lang-up lang-down vsync about)"
    elif [ $r -lt 93 ]; then
        zw_game_move $((RANDOM % 1024)) $((RANDOM % 768))
        xdotool click "$(pick 1 1 2 3)"
    elif [ $r -lt 97 ]; then
        case $((RANDOM % 3)) in
        0) drag 3 ;;
        1) drag 2 ;;
        2) xdotool click "$(pick 4 5)" ;;
        esac
    else
        xdotool key "$(pick space q z x 1 9 Tab BackSpace Page_Up End F1)"
    fi
}

sanitized=no
grep -q __asan_init "$game/zirconword" && sanitized=yes
echo "soak: $minutes min on $game, seed $seed, sanitizer build: $sanitized"
zw_game_start || exit 1
zw_game_wait_menu "$ZW_FARM/menu.png" || echo "warning: the main menu was not seen; playing blind"
zw_game_alive || report_failure "the program ended at start-up"

# Warm-up: every screen once (the captions and the About text on the roof in
# each language, the key help, a game with both panels, the frame-rate
# display) at the highest speed, so later memory is comparable: the About
# text, longest in German, is the largest text the game lays out (its 3D
# glyphs take some 40 MB), and the memory it took stays with the process.
# Each screen is waited for: a busy machine draws few frames.
for button in speed-up speed-up speed-up speed-up about lang-up about lang-up about lang-down lang-down; do
    zw_game_click "$button"
done
zw_game_shot "$ZW_FARM/warm-up.png"
zw_game_click new
read -r okx oky < <(zw_game_point ok)
zw_game_wait_change "$ZW_FARM/warm-up.png" "$ZW_FARM/key-help.png" $((okx - 30)) $((oky - 10)) 60 20 80 ||
    report_failure "New did not show the key help"
zw_game_click ok
warm_deadline=$((SECONDS + ZW_WAIT_SECONDS))
until [ -s "$save" ] || [ $SECONDS -ge $warm_deadline ]; do sleep 0.2; done
[ -s "$save" ] || report_failure "Ok did not start a game (no save file)"
sleep 5
xdotool key f
sleep 1
xdotool key f
watch_save
rss_start=$(zw_game_rss)
[ -n "$rss_start" ] || report_failure "the program ended during the warm-up"
rss_max=$rss_start
echo "resident memory after the warm-up: $rss_start kB"

play_start=$SECONDS
deadline=$((play_start + minutes * 60))
next_sample=$((SECONDS + 60))
steps=0
while [ $SECONDS -lt $deadline ]; do
    step
    steps=$((steps + 1))
    zw_game_alive || { wait "$ZW_GAME_PID"; report_failure "the program died with status $? after $steps steps"; }
    watch_save
    if [ $SECONDS -ge $next_sample ]; then
        rss=$(zw_game_rss)
        [ "${rss:-0}" -gt "$rss_max" ] && rss_max=$rss
        echo "  $(((SECONDS - play_start) / 60)) min: $rss kB, games started $started, lost $lost, highest level $highest"
        next_sample=$((SECONDS + 60))
    fi
done
xdotool keyup a d Left Right 2>/dev/null
rss_end=$(zw_game_rss)
[ "${rss_end:-0}" -gt "$rss_max" ] && rss_max=$rss_end

zw_game_close
status=$?
watch_save

echo "steps: $steps"
echo "games started: $started, games lost: $lost, levels gained: $levels, highest level: $highest"
echo "save file at the end: $(zw_record "$save" 2>/dev/null || echo none)"
echo "resident memory: $rss_start kB after the warm-up, $rss_end kB at the end, $rss_max kB at most"
echo "exit status after the close request: $status"

failed=0
if grep -qE 'Sanitizer|runtime error:' "$ZW_FARM/stderr.txt"; then
    echo "FAIL: sanitizer report on standard error"
    failed=1
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit status $status"
    failed=1
fi
if [ "$(stat -c %s "$ZW_FARM/savegame/saveOptions.skr" 2>/dev/null)" != 12 ]; then
    echo "FAIL: no 12-byte options file after the close"
    failed=1
fi
if [ "$rss_end" -gt $((rss_start + rss_start / 10)) ]; then
    if [ "$sanitized" = yes ]; then
        # AddressSanitizer keeps freed memory in quarantine for a while.
        echo "memory grew by more than 10 %, not judged in a sanitizer build"
    else
        echo "FAIL: resident memory grew by more than 10 %"
        failed=1
    fi
fi
if [ $failed -ne 0 ]; then
    report_failure "soak run failed"
fi
echo "soak run passed"
