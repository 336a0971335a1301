#!/usr/bin/env bash
# The rules that read trans-de-en and the plural evidence of compounds, on
# small inline data: no case reads an installed package or runs a program.
set -euo pipefail
python=$(python3 -c 'import sys; print(sys.executable)')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env "ZW_SYSTEM_ROOT=$work/no-system" "PATH=$work/no-programs" "PYTHONPATH=$ZW_SOURCE_DIR/tools" \
    "$python" "$ZW_SOURCE_DIR/tests/dictionary/trans_cases.py"
