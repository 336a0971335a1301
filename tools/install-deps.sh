#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
# Usage: tools/install-deps.sh [run|test|dictionaries]
# "dictionaries" installs only what tools/make-dictionaries.py reads.
set -euo pipefail

mode=${1:-test}

runtime=(libglfw3 libfreeimage3 libassimp5 libfreetype6 fonts-dejavu-core
         libgl1 libgl1-mesa-dri libglx-mesa0)
build=(cmake ninja-build g++ pkg-config libglfw3-dev libfreeimage-dev libfreetype-dev
       libgl-dev libglm-dev)
display=(xvfb xauth)
testing=(python3 libgtest-dev libgmock-dev libbenchmark-dev x11-apps x11-utils xdotool imagemagick)
# The sources of the word lists and the programs that check them.
dictionaries=(python3 scowl hunspell-ru hunspell-de-de wngerman hunspell openthesaurus-de-text iso-codes
              libgeonames-common kgeography-data)
# WordNet's irregular forms, consulted for the English list.
dictionaries+=(wordnet-base)

wanted=("${runtime[@]}" "${build[@]}" "${display[@]}")
if [ "$mode" = test ]; then
    wanted+=("${testing[@]}")
elif [ "$mode" = dictionaries ]; then
    wanted=("${dictionaries[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
