"""Which entries of ngerman are words: a capitalised entry is a common noun,
or the name of a person, place or brand (by de_DE's flags, the name lists,
OpenThesaurus and the hand reviews)."""

import os
import sys

from ..english import english_words
from ..files import lines_once, lines_text, read_word_file
from .compounds import german_compound_of_noun, german_noun_compound
from .places import GERMAN_COMPANIES, GERMAN_PEOPLE, NAME_CASE_ENDINGS, compound_place, german_base_in, german_noun_forms, german_ordinary, iso_place_names, place_words, places_review, reviewed_ordinary
from .sources import german_affixes, german_entries, german_form_of, german_headword_kinds, german_lemmas, german_plural_nouns, openthesaurus_common_nouns, openthesaurus_lines, openthesaurus_nouns
from ..hunspell import hunspell_stems
from ..letters import playable
from ..reviews import Review
from ..system import DE_DIC, EXCLUSIONS, NGERMAN


# Flags of de_DE.dic that names of people and brands never have: a plural
# (-n, -en, -er/-ern, umlaut), a feminine form, and the marks of a compound
# part (m, h, i, j). E (-e), S and T (-s, -es) are left out: they also give
# names their genitive and old dative (Johannes, George).
WORD_FLAGS = set("NPRFpmhij")


def word_forms(entries, affixes):
    """Every form, in lower case, of the capitalised headwords of de_DE.dic
    that have a flag no name has (Ball: balls, bälle), and the singular of
    such a headword in -en that is its plural in -n (Augen: auge, auges)."""
    forms = set()
    for stem, flags in entries:
        if stem[:1].isupper() and "d" not in flags and set(flags) & WORD_FLAGS:
            forms |= {form.lower() for form in affixes.forms(stem, flags)}
            if stem.endswith("en") and len(stem) >= 5:
                singular = stem[:-1].lower()
                forms |= {singular, singular + "s"}
    return forms


def openthesaurus_senses(lines, plural_nouns):
    """The capitalised single words of OpenThesaurus, in lower case, that
    share a meaning with a noun that has a plural, neither of them marked
    as colloquial or otherwise (Bank: Sitzbank): a sense of an ordinary word.
    A name shares one only with its nicknames (Lufthansa: Kranich (ugs.))."""
    senses = set()
    for line in lines:
        if line.startswith("#"):
            continue
        # A term with a note (ugs., fig.) is no single word here.
        plain = [t.strip().lower() for t in line.split(";")
                 if t.strip()[:1].isupper() and t.strip()[1:].islower() and t.strip().isalpha()]
        for word in plain:
            if any(other != word and other in plural_nouns for other in plain):
                senses.add(word)
    return senses


def name_is_word(name, lower, forms, senses, review):
    """Why a name of a person or brand (in lower case) is also an ordinary
    word, or None: a lower-case word of the source (kurt of kuren), a form
    of a headword of de_DE.dic with a flag no name has (Fischer, Bank,
    Pizza, balls), a sense in OpenThesaurus, or a keep in the review; a
    drop in the review is no word whatever its flags (Mozilla)."""
    if name in review.drop:
        return None
    if name in lower:
        return "lower-case word"
    if name in forms:
        return "form of a noun"
    if name in senses:
        return "sense in OpenThesaurus"
    if name in review.keep:
        return "reviewed"
    return None


def name_entry_is_word(entry, name, lower, forms, senses, review):
    """Why an entry that is a name or its genitive (Johanns: johann) is an
    ordinary word, read as itself or as the name, or None; the genitive of
    a name the review drops is none (Mozillas)."""
    if name in review.drop:
        return None
    return name_is_word(entry, lower, forms, senses, review) or name_is_word(name, lower, forms, senses, review)


GERMAN_FLAGLESS_REVIEW = os.path.join(EXCLUSIONS, "german-flagless-review.txt")


GERMAN_NAMES_REVIEW = os.path.join(EXCLUSIONS, "german-names-review.txt")


# Endings of derived nouns (Zeitung, Freiheit, Quadratur): no place is
# named so.
NOUN_SUFFIXES = ("ung", "heit", "keit", "schaft", "ismus", "ität", "tion", "sion", "tum", "chen",
                 "lein", "nis", "ik", "ie", "ei", "ur", "enz", "anz", "ment", "ling", "age", "eur", "ist")
# Endings that no name of a person has.
STRONG_NOUN_SUFFIXES = ("ung", "heit", "keit", "schaft", "ismus", "ität", "tion", "tum", "nis")


# Last parts of place names (Augsburg, Gütersloh): a headword ending so is a
# place unless it is a compound of a noun.
PLACE_ENDINGS = ("burg", "dorf", "hausen", "heim", "stadt", "ingen", "berg", "feld", "hagen", "furt",
                 "bach", "rode", "leben", "stedt", "büttel", "loh", "hof", "au", "ach", "beck", "brück",
                 "brücken", "kirchen", "münster", "hafen", "haven", "holm", "rath", "werth", "wörth",
                 "born", "brunn", "dorp", "ow", "itz")


def german_common_noun(word, nouns, kinds, lower, places):
    """Whether a capitalised entry (in lower case) is a common noun rather
    than the name of a person, place or brand."""
    if word in lower or (word.endswith("s") and word[:-1] in lower):
        return True  # a verb or adjective used as a noun: das Öffnen, des Öffnens
    for ending in ("", "s", "es", "ns", "n", "en", "e", "er", "ern", "nen"):
        base = word[:len(word) - len(ending)] if ending else word
        if not word.endswith(ending) or base not in kinds:
            continue
        kind = kinds[base]
        if kind == "noun":
            return True
        if kind == "name":
            # A few nouns lack the flags too (Gehampel, Häuslichkeit).
            return base.endswith(STRONG_NOUN_SUFFIXES) or (
                base not in places and any(lemma in nouns for lemma in german_lemmas(word)))
        if base in places or base.endswith(PLACE_ENDINGS):
            return base.endswith(NOUN_SUFFIXES) or german_compound_of_noun(word, nouns, kinds)
        return True
    return True  # compounds and derived forms of nouns: names are headwords


def german_sources():
    """(lower-case entries of ngerman, capitalised entries kept, dropped)."""
    # de_DE.dic marks its abbreviations with a trailing dot (Abb., bzw., Mio.).
    abbreviations = {s[:-1].lower() for s in hunspell_stems(DE_DIC) if s.endswith(".")}
    nouns = openthesaurus_nouns()
    kinds = german_headword_kinds()
    places = iso_place_names()
    words = lines_once(NGERMAN)
    lower = {word for word in words
             if word[:1].islower() and not any(c.isupper() for c in word) and word not in abbreviations}
    plural_nouns = german_plural_nouns()
    common = openthesaurus_common_nouns(plural_nouns)
    names = place_words()
    people = {name.lower() for name in read_word_file(GERMAN_PEOPLE)}
    companies = {name.lower() for name in read_word_file(GERMAN_COMPANIES)}
    # What tells an ordinary word from a name of the people and company lists.
    name_forms = word_forms(german_entries(), german_affixes())
    senses = openthesaurus_senses(openthesaurus_lines(), plural_nouns)
    names_review = Review(GERMAN_NAMES_REVIEW)
    people_or_companies = people | companies | set(names_review.drop)
    later_parts = place_words(later_only=True)
    # Nouns of de_DE.dic, and the capitalised entries that are no name to it.
    known_nouns = plural_nouns | {w for w, kind in kinds.items() if kind == "noun"}
    kept, dropped = set(), set()
    guessed = set()  # dropped only by their flags in de_DE.dic
    people_dropped = set()
    capitalised = set()
    # A name's genitive only where the list holds the name (Rheins: Rhein;
    # not Gans: Gan, Virus: Viru).
    entries = {w.lower() for w in words if w[:1].isupper()}
    names_listed = names & entries
    # Places that no evidence makes ordinary words, as parts of compound place
    # names; a form of a noun that also names a place counts (Ostpolen, Westalpen).
    plain_places = {n for n in names if len(n) >= 4 and n not in reviewed_ordinary() and
                    not german_ordinary(n, lower, plural_nouns, common, noun_forms=False)}
    for word in words:
        if any(c.isupper() for c in word[1:]):
            continue  # acronyms and mixed case: ABC, GmbH, kOhm
        if word.lower() in abbreviations:
            continue
        if not word[:1].isupper():
            continue
        key = word.lower()
        capitalised.add(key)
        name = german_base_in(key, NAME_CASE_ENDINGS, names_listed)
        person = german_base_in(key, ("", "s"), people_or_companies)
        place_reviewed = key in places_review().drop  # Holland, and the state's genitive Bayerns
        if name is not None and not place_reviewed and (key in reviewed_ordinary() or name in reviewed_ordinary()):
            kept.add(key)  # reviewed as an ordinary word (Gold, Stadt, Bayern)
        elif name is not None and (place_reviewed or not german_ordinary(name, lower, plural_nouns, common)) and not (
                name in later_parts and german_noun_compound(name, known_nouns, plural_nouns, kinds, lower, set())):
            dropped.add(key)  # a place (Dresden, Rheins, Deutschland)
        elif (name is None and compound_place(key, plain_places) and
              key not in reviewed_ordinary() and not german_ordinary(key, lower, plural_nouns, common)):
            dropped.add(key)  # a compound place name (Nordfriesland, Panamakanal)
        elif person is not None and not name_entry_is_word(key, person, lower, name_forms, senses,
                                                                            names_review):
            dropped.add(key)  # a person or a brand (Goethe, Gabrieles, Daimler, Johann)
            people_dropped.add(key)
        elif key in names_review.keep:
            kept.add(key)  # reviewed as an ordinary word (Hertz, Armbrust)
        elif key in german_noun_forms():
            kept.add(key)  # a form of a noun, also a place (Polen, Schweden)
        elif german_common_noun(key, nouns, kinds, lower, places):
            kept.add(word.lower())  # nouns are written with a capital
        else:
            dropped.add(key)  # names of people, places, brands
            if person is None and name is None:
                guessed.add(key)
    # An entry dropped only by its flags is kept when it shares a meaning
    # with a common noun (Oheim: Onkel, Schmach), is a compound of two
    # nouns (Hansestadt, Chirurgenleben) or a loan word that English writes
    # in lower case (Scampi, Roaming, Tomahawks).
    known_nouns |= {w for w in kept if kinds.get(w, "noun") != "name"}
    known_nouns |= {w for w in lower if kinds.get(w) == "noun or place"}  # das Leben, only lower in ngerman
    english = {w for w in english_words() if w.islower() and len(w) >= 3}
    guessed_nouns = {key for key in guessed
                     if german_form_of(key, common) or german_base_in(key, ("", "s"), english) is not None
                     or german_noun_compound(key, known_nouns, plural_nouns, kinds, lower, names | people_or_companies)}
    kept |= guessed_nouns
    dropped -= guessed_nouns
    # A dropped entry that ends a compound of a word (Zuchtsau, Doppelsalto,
    # Felsplateau) is a common noun: names rarely end compounds, and places
    # are named above.
    words_known = lower | capitalised
    rescued = set()
    for word in capitalised:
        for i in range(4, len(word) - 2):
            tail, head = word[i:], word[:i]
            if tail in dropped and tail not in rescued and german_base_in(head, ("", "s"), words_known) is not None:
                rescued.add(tail)
    places_or_companies = names_listed | (companies & entries)
    rescued = {word for word in rescued if german_base_in(word, NAME_CASE_ENDINGS, places_or_companies) is None and
               word not in people_dropped}
    # The rest of the flag-only drops are reviewed by hand: mostly first
    # names, surnames and brands, with some loan and rare nouns among them.
    review = Review(GERMAN_FLAGLESS_REVIEW)
    flagless = set(playable(guessed - guessed_nouns - rescued, "german"))
    unreviewed = sorted(flagless - review.keep - set(review.drop))
    if unreviewed:
        print(f"{review.path}: {len(unreviewed)} entries dropped only by their de_DE flags are not reviewed "
              "and left out:\n" + lines_text(unreviewed), file=sys.stderr, end="")
    reviewed_nouns = flagless & review.keep
    return lower, kept | rescued | reviewed_nouns, dropped - rescued - reviewed_nouns
