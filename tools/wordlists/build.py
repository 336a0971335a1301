"""Builds the three word lists and the files written beside them, and either
writes them or, with check, compares them with the committed ones."""

import os
import sys

from .english import english_source_words
from .files import lines_text, read_text
from .german.places import GERMAN_PLACES_DEBIAN, GERMAN_PLACES_KEPT, german_places_kept, names_with_words
from .german.sources import german_capitalised
from .german.words import german_paradigms, german_short_drop_forms, german_words
from .letters import LANGUAGES, MAX_LENGTH, MIN_LENGTH, MIN_WORDS_PER_LENGTH, by_length_counts, playable
from .licences import licence_section, licences_index
from .readers import debian_place_names
from .reviews import Exclusions, ShortReview, report_exclusions
from .russian import russian_words
from .russian_opencorpora import read_obscene
from .system import OUT, installed


def outputs():
    """(file name under dictionary/ -> text, list name -> its words)."""
    exclusions = {language: Exclusions(language, forms=set()) for language in LANGUAGES}
    english = english_source_words()
    russian, russian_forms = russian_words(exclusions["russian"].whole_words() | read_obscene())
    german = german_words()
    sources = {"english": english, "russian": russian, "german": german}
    # English inflection is too ambiguous to expand (spic: spicy, lite: liter):
    # its file names the forms itself.
    forms = {"english": set(),
             "russian": russian_forms,
             "german": german_paradigms(exclusions["german"].whole_words(), set(german)) |
             german_short_drop_forms(set(german))}
    lists = {}
    texts = {}
    for language, words in sources.items():
        exclusions[language].set_forms(playable(forms[language], language))
        full = playable(words, language, exclusions[language])
        lists[language] = ShortReview(language).apply(full)
        report_exclusions(exclusions[language], set(playable(words, language)) - set(full))
        if forms[language]:
            texts[os.path.relpath(exclusions[language].forms_path, OUT)] = lines_text([
                "# Written by tools/make-dictionaries.py: every form of the whole-word entries",
                f"# of {language}.txt that the source lists hold, left out with them."] +
                (["# Also the forms of the capitalised words short-german.txt drops."]
                 if language == "german" else []) +
                sorted(exclusions[language].forms))
    texts[os.path.relpath(GERMAN_PLACES_KEPT, OUT)] = lines_text([
        "# Written by tools/make-dictionaries.py: the words of the place names",
        "# (german-places.txt, german-rivers.txt, german-landscapes.txt and the",
        "# Debian gazetteers) that german.txt holds, as each is also an ordinary word."] +
        german_places_kept(lists["german"]))
    texts[os.path.relpath(GERMAN_PLACES_DEBIAN, OUT)] = lines_text([
        "# Written by tools/make-dictionaries.py: the names of libgeonames-common",
        "# (GeoNames data, CC-BY-4.0, https://creativecommons.org/licenses/by/4.0/)",
        "# and kgeography-data (GPL-2+) with a word that is a capitalised entry of",
        "# ngerman. kind<TAB>name, one a line."] +
        names_with_words(debian_place_names(), german_capitalised()))
    texts.update({name + ".txt": lines_text(words) for name, words in lists.items()})
    texts["LICENSE-english.txt"] = read_text(installed("/usr/share/doc/scowl/copyright"))
    texts["LICENSE-russian.txt"] = licence_section(installed("/usr/share/doc/hunspell-ru/copyright"),
                                                   "Files: dictionaries/ru_RU/*")
    texts["LICENSE-german.txt"] = (read_text(installed("/usr/share/doc/hunspell-de-de/copyright")) +
                                   "\n# The nouns of trans-de-en (/usr/share/doc/trans-de-en/copyright):\n\n" +
                                   read_text(installed("/usr/share/doc/trans-de-en/copyright")))
    texts["GPL-2.txt"] = read_text(installed("/usr/share/common-licenses/GPL-2"))
    texts["GPL-3.txt"] = read_text(installed("/usr/share/common-licenses/GPL-3"))
    texts["LICENSES.md"] = licences_index({k: len(v) for k, v in lists.items()})
    return texts, lists


def build(check):
    """Writes the files under dictionary/ (with check, only compares them)
    and prints the size of each list; whether all went well."""
    texts, lists = outputs()
    failed = False
    for name, text in texts.items():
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
        if min(by_length[MIN_LENGTH:]) < MIN_WORDS_PER_LENGTH:
            print(f"{name}: a length from {MIN_LENGTH} to {MAX_LENGTH} has fewer than "
                  f"{MIN_WORDS_PER_LENGTH} words", file=sys.stderr)
            failed = True
    return not failed
