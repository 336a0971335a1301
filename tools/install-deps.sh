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
# The German-English dictionary whose German nouns the German list takes.
dictionaries+=(trans-de-en)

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

# frami's German dictionary is downloaded, not installed (its package would
# replace de_DE): the generator needs only apt's package lists to know it.
lists_stale=false
if [ "$mode" = dictionaries ] && ! apt-cache show hunspell-de-de-frami >/dev/null 2>&1; then
    lists_stale=true
fi

if [ ${#missing[@]} -eq 0 ] && [ "$lists_stale" = false ]; then
    exit 0
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Another install (test.sh and run.sh started together, say) may hold apt's
# locks: wait for it rather than fail, at most this many seconds.
lock_timeout=${ZW_APT_LOCK_TIMEOUT:-1200}
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# True while some process holds one of apt's or dpkg's locks. They are POSIX
# record locks, which /proc/locks lists by device (major:minor) and inode.
apt_locked() {
    local file dev id
    for file in "${apt_locks[@]}"; do
        dev=$(stat -c %D "$file" 2>/dev/null) || continue
        dev=$((16#$dev))
        id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) \
            "$(stat -c %i "$file")")
        if grep -q " $id " /proc/locks 2>/dev/null; then
            return 0
        fi
    done
    return 1
}

# Says so and waits while another install holds the locks. apt-get waits
# for dpkg's lock itself too (DPkg::Lock::Timeout), but not for the lock of
# its package lists, and it says nothing while it waits under -qq.
wait_for_apt() {
    if ! apt_locked; then
        return 0
    fi
    echo "Waiting for apt's lock: another install holds it (at most ${lock_timeout} s)..."
    local waited=0
    while apt_locked; do
        if [ "$waited" -ge "$lock_timeout" ]; then
            echo "apt's lock is still held after ${lock_timeout} s; trying anyway." >&2
            return 0
        fi
        sleep 1
        waited=$((waited + 1))
    done
}

apt_get() {
    wait_for_apt
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$lock_timeout" "$@"
}

apt_get update -qq
if [ ${#missing[@]} -gt 0 ]; then
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
