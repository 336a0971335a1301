#!/usr/bin/env bash
# Makes the README's picture of a game in progress: starts the built program
# under an Xvfb of its own, starts a new game with the mouse, steers letters
# for a while and takes a screenshot of the window.
#
# Usage: tools/make_screenshot.sh [GAME-FOLDER] [OUTPUT]
#   GAME-FOLDER  the runnable folder (default build/game)
#   OUTPUT       the picture (default docs/screenshot.png)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$(cd "${1:-$here/../build/game}" && pwd)
output=$(realpath -m "${2:-$here/../docs/screenshot.png}")
source "$here/zw_game_window.sh"
zw_begin
zw_start_game "$game"

zw_click NEW
sleep 1
zw_click OK
sleep 1
xdotool windowfocus "$window" 2>/dev/null || true
# Letters into several columns: left, right, middle, and so on.
for keys in a d "" a d a "" d; do
    if [ -n "$keys" ]; then
        xdotool keydown "$keys" sleep 0.6 keyup "$keys"
    fi
    sleep 4
done
mkdir -p "$(dirname "$output")"
xwd -silent -id "$window" | /usr/bin/convert xwd:- PNG24:"$output"
zw_close_game
echo "wrote $output"
