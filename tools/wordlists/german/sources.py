"""The German sources as the rules read them: ngerman, de_DE's headwords and
affixes, frami's, OpenThesaurus, and the lemmas a word may be a form of."""

import functools
import os
import re

from ..files import lines_once, read_lines
from ..hunspell import dic_entries_once, hunspell_encoding, loose_affixes_once
from ..readers import debian_package
from ..system import DE_DIC, FRAMI_DIC, FRAMI_PACKAGE, NGERMAN, OPENTHESAURUS


# The endings of a declined adjective or participle.
INFLECTIONS = ("e", "en", "er", "es", "em")


def openthesaurus_lines():
    return lines_once(OPENTHESAURUS)


def german_entries():
    return dic_entries_once(DE_DIC)


def german_affixes():
    return loose_affixes_once(DE_DIC[:-4] + ".aff")


@functools.lru_cache(maxsize=None)
def frami_dic():
    """The path of frami's .dic (igerman98 with its many more compounds and
    verbs), unpacked from its Debian package into the cache: de_DE stays
    the dictionary the other rules read. hunspell_rejects takes this path."""
    return os.path.join(debian_package(*FRAMI_PACKAGE), FRAMI_DIC)


def frami_entries():
    """frami's headwords with their flags: (stem, flags)."""
    return dic_entries_once(frami_dic())


def frami_affixes():
    return loose_affixes_once(frami_dic()[:-4] + ".aff")


def openthesaurus_meanings():
    """Per meaning of OpenThesaurus, its terms without their notes in brackets."""
    for line in openthesaurus_lines():
        if not line.startswith("#"):
            yield [re.sub(r"\([^)]*\)", "", term).strip() for term in line.split(";")]


def openthesaurus_synsets():
    """Per meaning of OpenThesaurus, its single words written with a capital
    and no other capital, in lower case."""
    for terms in openthesaurus_meanings():
        yield [t.lower() for t in terms if t[:1].isupper() and t[1:].islower() and t.isalpha()]


def openthesaurus_nouns():
    """The single words of OpenThesaurus written with a capital and no other
    capital, in lower case: its common nouns (and a few places)."""
    return {word for single in openthesaurus_synsets() for word in single}


GERMAN_ENDINGS = ["", "s", "es", "n", "en", "e", "er", "ern", "ns", "nen", "se", "sen", "ses"]
UMLAUTS = {"ä": "a", "ö": "o", "ü": "u"}


def german_lemmas(word):
    """The word and the base forms it may be an inflected form of."""
    for ending in GERMAN_ENDINGS:
        if not word.endswith(ending) or len(word) - len(ending) < 2:
            continue
        base = word[:len(word) - len(ending)]
        yield base
        for i in range(len(base) - 1, -1, -1):  # Häuser -> Haus, Äpfel -> Apfel
            if base[i] in UMLAUTS:
                yield base[:i] + UMLAUTS[base[i]] + base[i + 1:]
                break


def german_form_of(word, nouns):
    """Whether the word is one of the nouns or a form of one of four letters
    or more (Main is no form of Mai)."""
    return any(lemma in nouns and (lemma == word or len(lemma) >= 4) for lemma in german_lemmas(word))


def german_plural_nouns():
    """Capitalised headwords of de_DE.dic in lower case that have plural or
    feminine forms: common nouns (Bank, Fischer), never names of places
    (Deutschland, Donau, which have only the genitive and compound flags)."""
    nouns = set()
    for stem, flags in german_entries():
        # N, P, E: plurals in -n, -en, -e; F: feminine forms. R and T give
        # only -er and the genitive.
        if stem[:1].isupper() and "d" not in flags and set(flags) & set("NPEF"):
            nouns.add(stem.lower())
    return nouns


def openthesaurus_common_nouns(plural_nouns):
    """The single capitalised words of OpenThesaurus, in lower case, that
    share a meaning with a noun that has a plural in de_DE.dic (Po: Gesäß,
    Konstanz: Beständigkeit): common nouns, while a place or a person has
    only its own names beside it."""
    common = set()
    for single in openthesaurus_synsets():
        for word in single:
            if any(other != word and other in plural_nouns for other in single):
                common.add(word)
    return common


def german_capitalised():
    """The capitalised entries of ngerman, in lower case."""
    return {w.lower() for w in lines_once(NGERMAN) if w[:1].isupper()}


# Flags of de_DE.dic: m lets a word follow a hyphen in a compound (nouns and
# places have it, names of people and brands do not); N, P, F, E, T and R
# give plural and feminine forms, which proper names lack.
NOUN_FLAGS = set("NPFETR")


def german_headword_kinds():
    """Capitalised headwords of de_DE.dic in lower case -> "noun", "name"
    (people, brands: no m flag, no plural) or "noun or place" (m flag and
    nothing but the genitive)."""
    kinds = {}
    rank = {"name": 0, "noun or place": 1, "noun": 2}
    lines = read_lines(DE_DIC, hunspell_encoding(DE_DIC))
    for line in lines[1:]:
        if not line.strip() or line[0] in "\t#":
            continue
        stem, _, flags = line.split()[0].partition("/")
        if not stem[:1].isupper() or not stem.isalpha() or "d" in flags:
            continue  # d marks a forbidden misspelling
        flags = set(flags)
        if flags & NOUN_FLAGS or flags & set("hij"):
            kind = "noun"
        elif "m" in flags:
            kind = "noun or place"
        else:
            kind = "name"
        key = stem.lower()
        if key not in kinds or rank[kind] > rank[kinds[key]]:
            kinds[key] = kind
    return kinds
