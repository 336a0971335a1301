#!/usr/bin/env bash
# One minute of random keys, clicks and games on the built program (see
# tools/soak.sh): it must not die or print a sanitizer report, must exit 0
# when its window is closed and write its options, and its memory must stay
# flat. The run's seed is printed; ZW_SOAK_SEED repeats it.
exec bash "$(dirname "$0")/../tools/soak.sh" "$1" 1
