#!/usr/bin/env bash
# The rules of the word-list generator that need no dictionary packages:
# tests/dictionary/wordlists/NAME_test.py tests the module NAME of
# tools/wordlists/ (german_NAME german/NAME). Runs each (it prints its ok
# line or its failures) and fails when any fails.
set -uo pipefail
cd "$(dirname "$0")/wordlists"
# The interpreter itself: a version manager's wrapper costs seconds a call.
python=$(python3 -c 'import sys; print(sys.executable)')
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ folders in the source tree
failed=()
for test in *_test.py; do
    "$python" "$test" || failed+=("$test")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]}"
    exit 1
fi
