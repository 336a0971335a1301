#!/usr/bin/env bash
# Plays the built game with random keys and clicks under an Xvfb of its own
# and reports what happened: games and levels played, whether the program
# crashed, and its resident memory at the start and the end.
#
# Usage: tools/soak.sh [SECONDS] [GAME-FOLDER]
#   SECONDS      how long to play (default 1800)
#   GAME-FOLDER  the runnable folder (default build/game)
# Exits 1 when the program dies, writes to standard error, does not exit 0
# on a close request, or its memory grows by more than 10 %.
set -euo pipefail
duration=${1:-1800}
here=$(cd "$(dirname "$0")" && pwd)
game=$(cd "${2:-$here/../build/game}" && pwd)
source "$here/zw_game_window.sh"
zw_begin
zw_start_game "$game"
cd "$zw_work/game"
xdotool windowfocus "$window" 2>/dev/null || true

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
rss_launch=$(rss)
# A game first (New, then Ok of the key help), so the warm-up holds one.
zw_click NEW
sleep 1
zw_click OK
sleep 1
# The first games fill the caches of the driver and the allocator; memory is
# compared from the end of this warm-up on.
warmup=$((duration / 10 < 20 ? 20 : duration / 10))
rss_start=

# Every button, those that start and end games more often.
buttons=("${!zw_buttons[@]}" NEW NEW OK OK YES YES BACK BACK CONTINUE)
taps=(a d w Up Left Right a d w Up Left Right f r u Home)

# The save file's three numbers (score level attempts), or nothing.
record() {
    [ -f savegame/save.skr ] && od -An -t d4 -v savegame/save.skr | tr -s ' ' | sed 's/^ //'
}

games=0 levels=0 lost=0
last=
end=$((SECONDS + duration))
while [ $SECONDS -lt $end ]; do
    kill -0 "$pid" 2>/dev/null || { echo "the program died:"; cat "$zw_work/stderr.txt"; exit 1; }
    roll=$((RANDOM % 100))
    if [ $roll -lt 20 ]; then
        zw_click "${buttons[RANDOM % ${#buttons[@]}]}"
    elif [ $roll -lt 35 ]; then
        key=$([ $((RANDOM % 2)) -eq 0 ] && echo a || echo d)
        xdotool keydown "$key" sleep "0.$((RANDOM % 9 + 1))" keyup "$key"
    elif [ $roll -lt 60 ]; then
        xdotool key "${taps[RANDOM % ${#taps[@]}]}"
    fi
    now=$(record || true)
    if [ "$now" != "$last" ]; then
        read -r _ level attempts <<<"$now"
        read -r _ old_level old_attempts <<<"${last:-0 0 0}"
        if [ "$level" -eq 1 ] && [ "$attempts" -eq 1 ] && { [ "$old_level" -ne 1 ] || [ "$old_attempts" -ne 1 ] || [ -z "$last" ]; }; then
            games=$((games + 1))
        fi
        [ "$level" -gt "$old_level" ] && [ "$old_level" -ge 1 ] && levels=$((levels + level - old_level))
        [ "$attempts" -gt "$old_attempts" ] && [ "$old_attempts" -ge 1 ] && lost=$((lost + 1))
        last=$now
    fi
    sleep 0.2
    if [ -z "$rss_start" ] && [ $((SECONDS + duration - end)) -ge $warmup ]; then
        rss_start=$(rss)
    fi
done
[ -n "$rss_start" ] || rss_start=$rss_launch

rss_end=$(rss)
zw_close_game

echo "played ${duration} s: ${games} new games, ${levels} levels up, ${lost} games lost"
echo "resident memory: ${rss_launch} kB at launch, ${rss_start} kB after ${warmup} s, ${rss_end} kB at the end"
echo "exit status ${status}"
failed=0
[ "$status" -eq 0 ] || { echo "FAIL: exit status ${status}"; failed=1; }
if [ -s "$zw_work/stderr.txt" ]; then
    echo "FAIL: standard error:"; cat "$zw_work/stderr.txt"; failed=1
fi
if [ "$rss_end" -gt $((rss_start + rss_start / 10)) ]; then
    echo "FAIL: memory grew by more than 10 %"; failed=1
fi
exit $failed
