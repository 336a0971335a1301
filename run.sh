#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its runnable folder.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZW_BUILD_TESTS=OFF
cmake --build build-release

cd build-release/game
if [ -z "${DISPLAY:-}" ]; then
    echo "No display is set: starting the game inside Xvfb (nothing will be visible)."
    source ../../tools/xvfb.sh
    zw_start_xvfb
fi
./zirconword
