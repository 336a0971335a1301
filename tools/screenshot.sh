#!/usr/bin/env bash
# Makes the README's picture of a game in progress: starts the built program
# on an Xvfb of its own without a save, starts a game, steers some letters
# into the columns and takes a screenshot while the next letter rises.
#
# Usage: tools/screenshot.sh [GAME_DIR [OUT.png]]
#   GAME_DIR  the runnable folder of a build with tests (default build/game)
#   OUT.png   default docs/screenshot.png
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/game}
out=${2:-$here/../docs/screenshot.png}
source "$here/xvfb.sh"
source "$here/zwgame.sh"

zw_start_xvfb || exit 1
trap 'zw_game_stop; kill "$ZW_XVFB_PID" 2>/dev/null || true' EXIT
zw_game_farm "$game" || exit 1
zw_game_start || exit 1
zw_game_wait_menu "$ZW_FARM/menu.png" || exit 1

for _ in 1 2; do zw_game_click speed-up; done
zw_game_click new
sleep 1
zw_game_click ok
sleep 1
# Letters steered by turns to both sides and straight up; each takes about
# three seconds to dock at speed 7.
for steer in "a 1.2" "d 0.5" "" "a 0.4" "d 1.2" "" "a 0.8" "d 0.5" "a 1.2" ""; do
    zw_game_alive || { zw_fail "the program ended during the game"; exit 1; }
    if [ -n "$steer" ]; then
        # shellcheck disable=SC2086
        zw_game_hold $steer
    fi
    sleep 2.5
done
sleep 1
mkdir -p "$(dirname "$out")"
zw_game_shot "$out" || exit 1
zw_game_close || { zw_fail "the program did not exit 0 after the close request"; exit 1; }
echo "wrote $out"
