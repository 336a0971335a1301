#!/usr/bin/env bash
# The word lists of the runnable folder are playable lists, and the checker
# catches the faults a hand edit could bring in.
set -euo pipefail
game_dir=$1
# The interpreter itself: a version manager's wrapper costs seconds a call.
python=$(python3 -c 'import sys; print(sys.executable)')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The checker reads no installed package and runs no program: the machine's
# paths lie under a folder that does not exist, and no program is found.
verify=(env "ZW_SYSTEM_ROOT=$work/no-system" "PATH=$work/no-programs" "$python"
        "$ZW_SOURCE_DIR/tools/make-dictionaries.py" --verify)

"${verify[@]}" "$game_dir/dictionary"

# Each case spoils one list of a copy; the checker, asked about that list,
# must refuse it.
spoil() { # name, file, python edit, optionally a text the refusal must hold
    local name=$1 file=$2 edit=$3
    rm -rf "$work/lists" && mkdir "$work/lists" && cp "$game_dir/dictionary/$file" "$work/lists/"
    "$python" -c "$edit" "$work/lists/$file"
    if "${verify[@]}" "$work/lists" "${file%.txt}" 2>"$work/err"; then
        echo "FAIL: $name passed the check"
        exit 1
    fi
    if [ -n "${4:-}" ] && ! grep -q "$4" "$work/err"; then
        echo "FAIL: $name refused for another reason: $(cat "$work/err")"
        exit 1
    fi
    echo "ok: $name -> $(cat "$work/err")"
}
edit() { # python statements on data (bytes) of the file argv[1]
    echo "import sys; p = sys.argv[1]; data = open(p, 'rb').read(); $1; open(p, 'wb').write(data)"
}

spoil "byte-order mark" english.txt "$(edit "data = b'\xef\xbb\xbf' + data")"
spoil "DOS line ends" german.txt "$(edit "data = data.replace(b'\n', b'\r\n')")"
spoil "no line feed at the end" russian.txt "$(edit "data = data[:-1]")"
spoil "bad UTF-8" russian.txt "$(edit "data = data[:100] + b'\xff' + data[100:]")"
spoil "capital letter" english.txt "$(edit "data = data.replace(b'\nzoo\n', b'\nZoo\n')")"
spoil "vowel-less word" english.txt "$(edit "data = data + b'zz\n'")"
spoil "foreign fragment" german.txt "$(edit "i = data.index(b'\nde') + 1; data = data[:i] + b'de\n' + data[i:]")"
spoil "foreign letter" german.txt "$(edit "data = data.replace(b'\nzoo\n', b'\nzo\xc3\xa9\n')")"
spoil "duplicate" english.txt "$(edit "data = data.replace(b'\nzoo\n', b'\nzoo\nzoo\n')")"
spoil "seventeen letters" english.txt "$(edit "data = data + b'zzzzzzzzzzzzzzzza\n'")"
spoil "length missing" russian.txt "$(edit "data = b''.join(l + b'\n' for l in data.split(b'\n')[:-1] if len(l.decode()) != 16)")"
add() { # a word added in its sorted place
    edit "words = data.decode().split('\n')[:-1] + ['$1']; data = ('\n'.join(sorted(words)) + '\n').encode()"
}
spoil "excluded word" english.txt "$(add fuck)" "left out by"
spoil "unreviewed short word" english.txt "$(add vyz)" "not a reviewed keep"
spoil "form of a dropped short word" english.txt "$(add dissing)" "form of a dropped word"
spoil "misspelling of the variant lists" english.txt "$(add symmetricly)" "dropped by"
spoil "slang of SCOWL's size 55" english.txt "$(add naff)" "'naff' is dropped by .*size55"
spoil "form of a dropped base of the larger sizes" english.txt "$(add pecs)" "form of a base dropped by"
spoil "kept base of the larger sizes missing" english.txt "$(edit "data = data.replace(b'\ncroft\n', b'\n')")" "'croft' is kept by"
spoil "inflection dropped by its review" english.txt "$(add mights)" "'mights' is dropped by .*inflections"
spoil "kept inflection missing" english.txt "$(edit "data = data.replace(b'\nuploaded\n', b'\n')")" "'uploaded' is kept by"
spoil "form of an excluded word" russian.txt "$(add дерьмом)" "left out by"
spoil "word holding an excluded part" german.txt "$(add zooscheiße)" "left out by"
spoil "few words of a length" english.txt "$(edit "data = b''.join(l + b'\n' for i, l in enumerate(data.split(b'\n')[:-1]) if len(l) != 16 or i % 50 == 0)")" "words of length 16"
spoil "file missing" german.txt "$(edit "import os; os.remove(p); p = p + '.gone'")"
echo "word lists ok"
