#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under an Xvfb of its own.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh test
cmake -S . -B build -G Ninja
cmake --build build

source tools/xvfb.sh
zw_start_xvfb
export MESA_SHADER_CACHE_DISABLE=true
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
