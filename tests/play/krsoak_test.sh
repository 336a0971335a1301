#!/usr/bin/env bash
# One minute of random keys, clicks and games on the built program (the long
# run is tools/soak.sh with its default length): no crash, nothing on
# standard error, exit 0 on a close request, memory flat.
set -euo pipefail
bash "$(dirname "$0")/../../tools/soak.sh" 60 "$1"
