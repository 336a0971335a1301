#!/usr/bin/env python3
"""Builds the game's word lists dictionary/{english,russian,german}.txt from
freely licensed Debian word-list packages, and copies their licences beside
them.

    tools/make-dictionaries.py [--check | --verify [DIR]]

Installs the source packages with apt-get when they are missing (they are
needed only here, never by the game or its tests). With --check nothing is
written: the script fails when a committed file differs from what it would
write. --verify needs no packages: it checks the word lists in DIR (default
dictionary/) against the rules below and fails on the first fault of each.

Every list keeps the words of 2 to 16 letters that the game can play: all
letters from the language's rising-letter table (lower case) and at least
one of its vowels. Words are sorted by code point, one a line, LF after
each, UTF-8 without a byte-order mark.
"""

import codecs
import glob
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "dictionary")

PACKAGES = ["scowl", "hunspell-ru", "hunspell-de-de", "wngerman"]

SCOWL_DIR = "/usr/share/dict/scowl"
SCOWL_CATEGORIES = ["english", "american", "british", "variant_1"]
SCOWL_MAX_SIZE = 50
RU_DIC = "/usr/share/hunspell/ru_RU.dic"
DE_DIC = "/usr/share/hunspell/de_DE.dic"
NGERMAN = "/usr/share/dict/ngerman"

MIN_LENGTH = 2
MAX_LENGTH = 16

# The rising letters of each language (consonants, then vowels) in lower case.
LANGUAGES = {
    "english": {
        "consonants": "bcdfghjklmnpqrstvwxz",
        "vowels": "aeiouy",
        "fragments": set(),
    },
    "russian": {
        "consonants": "бвгджзйклмнпрстфхцчшщъь",
        "vowels": "аеиоуыэюяё",
        # Pieces of abbreviations and phrases, not words of their own.
        "fragments": {"ед", "ул", "га"},
    },
    "german": {
        "consonants": "bcdfghjklmnpqrstvwxzß",
        "vowels": "aeiouyäüö",
        # Pieces of Latin, French and English phrases (ad hoc, de facto, et al.).
        "fragments": {"ad", "co", "de", "eo", "et", "tu"},
    },
}


def ensure_packages():
    missing = []
    for package in PACKAGES:
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                                capture_output=True, text=True)
        if "install ok installed" not in status.stdout:
            missing.append(package)
    if not missing:
        return
    print("Installing " + " ".join(missing), file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   check=True, env=env)


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout


def read_lines(path, encoding="utf-8"):
    with open(path, "rb") as f:
        return f.read().decode(encoding).splitlines()


def hunspell_encoding(dic_path):
    """The codec named by the SET line of the .aff beside a .dic file."""
    aff = dic_path[:-4] + ".aff"
    with open(aff, "rb") as f:
        for raw in f:
            line = raw.decode("ascii", errors="replace").strip()
            if line.startswith("SET "):
                name = line.split()[1]
                aliases = {"microsoft-cp1251": "cp1251", "microsoft-cp1252": "cp1252"}
                return codecs.lookup(aliases.get(name.lower(), name)).name
    return "iso8859-1"  # hunspell's default


def hunspell_stems(dic_path):
    """The headwords of a hunspell .dic: the word before the flags, no affix expansion."""
    lines = read_lines(dic_path, hunspell_encoding(dic_path))
    stems = []
    for line in lines[1:]:  # the first line is the word count
        if not line.strip() or line[0] in "\t#":
            continue  # comments (de_DE.dic opens with a tab-indented notice)
        stems.append(line.split()[0].split("/")[0])
    return stems


def english_sources():
    files = []
    for category in SCOWL_CATEGORIES:
        for path in sorted(glob.glob(os.path.join(SCOWL_DIR, category + "-words.*"))):
            size = path.rsplit(".", 1)[1]
            if size.isdigit() and int(size) <= SCOWL_MAX_SIZE:
                files.append(path)
    if not files:
        sys.exit("no SCOWL word files under " + SCOWL_DIR)
    return files


def english_words():
    words = []
    for path in english_sources():
        words += read_lines(path)
    return words


def russian_words():
    return hunspell_stems(RU_DIC)


def german_words():
    # de_DE.dic marks its abbreviations with a trailing dot (Abb., bzw., Mio.).
    abbreviations = {s[:-1].lower() for s in hunspell_stems(DE_DIC) if s.endswith(".")}
    words = []
    for word in read_lines(NGERMAN):
        if any(c.isupper() for c in word[1:]):
            continue  # acronyms and mixed case: ABC, GmbH, kOhm
        word = word.lower()  # nouns are written with a capital
        if word not in abbreviations:
            words.append(word)
    return words


def playable(words, language):
    table = LANGUAGES[language]
    letters = set(table["consonants"] + table["vowels"])
    vowels = set(table["vowels"])
    kept = set()
    for word in words:
        if not MIN_LENGTH <= len(word) <= MAX_LENGTH:
            continue
        if not set(word) <= letters or not set(word) & vowels:
            continue
        if word in table["fragments"]:
            continue
        kept.add(word)
    return sorted(kept)


def licence_section(path, first_line):
    """The stanza of a Debian copyright file that starts with first_line."""
    lines = read_lines(path)
    start = lines.index(first_line)
    end = start + 1
    while end < len(lines) and not lines[end].startswith("Files:"):
        end += 1
    return "\n".join(lines[start:end]).rstrip() + "\n"


def read_text(path):
    return "\n".join(read_lines(path)) + "\n"


def licences_index(counts):
    versions = {p: package_version(p) for p in PACKAGES}
    sizes = ", ".join(str(n) for n in range(10, SCOWL_MAX_SIZE + 1)
                      if glob.glob(os.path.join(SCOWL_DIR, "*-words.%d" % n)))
    return f"""# Word lists: sources and licences

The three word lists are made by `tools/make-dictionaries.py` from Debian
packages. Each keeps only the words the game can play: 2 to 16 letters, every
letter one of the language's rising letters in lower case, at least one vowel.
Sorted by code point, one word a line, UTF-8.

| file | words | made from | licence |
|---|---|---|---|
| english.txt | {counts['english']} | SCOWL, Debian package `scowl` {versions['scowl']} | MIT-like, see LICENSE-english.txt |
| russian.txt | {counts['russian']} | Russian hunspell dictionary by Alexander I. Lebedev, Debian package `hunspell-ru` {versions['hunspell-ru']} | BSD-style, see LICENSE-russian.txt |
| german.txt | {counts['german']} | igerman98 by Björn Jacke, Debian packages `wngerman` {versions['wngerman']} and `hunspell-de-de` {versions['hunspell-de-de']} | GPL-2 or GPL-3, see LICENSE-german.txt, GPL-2.txt, GPL-3.txt |

## english.txt

The SCOWL category files english-words, american-words, british-words and
variant_1-words of sizes {sizes} (/usr/share/dict/scowl/). These hold no
abbreviations, proper names or contractions.

## russian.txt

**Modified version.** russian.txt is derived from ru_RU.dic of hunspell-ru
and is not the original dictionary: it holds the dictionary's headwords (the
stems before the affix flags, without the affix expansion) that pass the
game's letter filter; capitalised headwords (proper names, abbreviations) and
the fragments ед, ул, га are left out. The word file itself carries no such
note because every token in it would be read as a word: this file is its
mark.

## german.txt

The full-form list /usr/share/dict/ngerman of wngerman, with nouns written in
lower case. Left out: words with a capital after the first letter (acronyms
such as ABC, GmbH), the abbreviations that de_DE.dic of hunspell-de-de lists
with a trailing dot (Abb., Mio., usw.), and the fragments ad, co, de, eo, et,
tu. The stems of de_DE.dic are not a source of words: many are pieces that
only occur inside compounds (gerechtigkeits, lern). This list is a modified
version of igerman98, distributed under the GPL (version 2 or 3); the source
is the igerman98 dictionary as shipped in the Debian packages named above,
and tools/make-dictionaries.py is the modification.
"""


def by_length_counts(words):
    counts = [0] * (MAX_LENGTH + 1)
    for word in words:
        if len(word) <= MAX_LENGTH:
            counts[len(word)] += 1
    return counts


def verify_file(path, language):
    """The first fault of a word list, or None."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        return f"cannot read: {error.strerror}"
    if data.startswith(codecs.BOM_UTF8):
        return "starts with a byte-order mark"
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        return f"not UTF-8 at byte {error.start}"
    if "\r" in text:
        return "has a carriage return"
    if not text.endswith("\n"):
        return "the last word has no line feed after it"
    table = LANGUAGES[language]
    letters, vowels = table["consonants"] + table["vowels"], table["vowels"]
    good_lines = re.compile(f"(?:(?=[^\\n]*[{vowels}])[{letters}]{{{MIN_LENGTH},{MAX_LENGTH}}}\\n)*")
    end = good_lines.match(text).end()
    if end != len(text):
        word = text[end:].split("\n", 1)[0]
        return f"line {text.count(chr(10), 0, end) + 1}: {word!r} is not a playable word"
    words = text[:-1].split("\n")
    for number in range(1, len(words)):
        if not words[number - 1] < words[number]:
            return f"line {number + 1}: {words[number]!r} is out of order or repeated"
    fragments = sorted(set(words) & table["fragments"])
    if fragments:
        return f"{fragments[0]!r} is a fragment, not a word"
    counts = by_length_counts(words)
    missing = [n for n in range(MIN_LENGTH, MAX_LENGTH + 1) if counts[n] == 0]
    if missing:
        return f"no word of length {missing[0]}"
    return None


def verify(directory):
    failed = False
    for language in LANGUAGES:
        path = os.path.join(directory, language + ".txt")
        fault = verify_file(path, language)
        if fault:
            print(f"{path}: {fault}", file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


def main():
    args = sys.argv[1:]
    if args[:1] == ["--verify"] and len(args) <= 2:
        verify(args[1] if len(args) == 2 else OUT)
    check = args == ["--check"]
    if args and not check:
        sys.exit(__doc__)
    ensure_packages()

    lists = {
        "english": playable(english_words(), "english"),
        "russian": playable(russian_words(), "russian"),
        "german": playable(german_words(), "german"),
    }
    outputs = {name + ".txt": "".join(w + "\n" for w in words) for name, words in lists.items()}
    outputs["LICENSE-english.txt"] = read_text("/usr/share/doc/scowl/copyright")
    outputs["LICENSE-russian.txt"] = licence_section("/usr/share/doc/hunspell-ru/copyright",
                                                     "Files: dictionaries/ru_RU/*")
    outputs["LICENSE-german.txt"] = read_text("/usr/share/doc/hunspell-de-de/copyright")
    outputs["GPL-2.txt"] = read_text("/usr/share/common-licenses/GPL-2")
    outputs["GPL-3.txt"] = read_text("/usr/share/common-licenses/GPL-3")
    outputs["LICENSES.md"] = licences_index({k: len(v) for k, v in lists.items()})

    failed = False
    for name, text in outputs.items():
        path = os.path.join(OUT, name)
        data = text.encode("utf-8")
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print(name + " differs from what the sources give", file=sys.stderr)
                failed = True
            continue
        os.makedirs(OUT, exist_ok=True)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)

    for name, words in lists.items():
        by_length = by_length_counts(words)
        print(f"{name}: {len(words)} words; by length " +
              " ".join(f"{n}:{by_length[n]}" for n in range(MIN_LENGTH, MAX_LENGTH + 1)))
        if 0 in by_length[MIN_LENGTH:]:
            print(f"{name}: a length from {MIN_LENGTH} to {MAX_LENGTH} has no word", file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
