"""Plurals of German nouns that no paradigm of the list gives: the plurals
trans-de-en names for a noun that ships (Urlaubstage, Kassenbons,
Feuerwehrleute), and the plurals a compound takes from its last part
where the last part is countable in its one reading (Druckerpatronen of
Patrone), except for the compounds a hand review finds without a plural
(Sonnenlicht, Leitungswasser)."""

import os

from ..files import read_lines
from ..reviews import Exclusions
from ..system import EXCLUSIONS
from .compounds import last_part
from .paradigms import german_noun_paradigms
from .places import german_names, place_words
from .sources import german_headword_kinds
from .trans import trans_additions, trans_candidates

# Endings of a plural that takes no -n in the dative: -n and -s, and the
# vowels of foreign plurals (Lexika, Tempi, Cellos).
NO_DATIVE_N = ("n", "s", "a", "i", "o", "u", "y")


def plural_dative(plural):
    """The dative of a plural: -n added (Urlaubstagen, Feuerwehrleuten),
    unless it ends in -n, -s or a vowel other than -e (Kassenbons)."""
    return plural if plural.endswith(NO_DATIVE_N) else plural + "n"


def named_plural_forms(named, words):
    """The plurals `named` gives the singulars of `words` (singular -> its
    named plurals, see TransNouns.named), with their datives, that `words`
    lacks."""
    forms = set()
    for singular, plurals in named.items():
        if singular in words:
            forms |= {form for plural in plurals for form in (plural, plural_dative(plural))}
    return forms - words


def german_named_plurals(named, words, known, nonwords):
    """The plurals trans-de-en names for the nouns of `words`, with their
    datives (see named_plural_forms), through the filters and judges of
    its nouns (trans_candidates, with the sources' words `known`, and
    trans_additions), none of `nonwords`: Urlaubstage, Feuerwehrleuten."""
    forms = named_plural_forms(named, words) - set(nonwords)
    places = {word for word in place_words() if len(word) >= 4} - words
    excluded = Exclusions("german", forms=set()).whole_words()
    return trans_additions(trans_candidates(forms, words, known, german_names(), places, german_headword_kinds(),
                                            excluded), words)


# A last part is countable in its compounds when trans-de-en names a
# plural for this share or more of the compounds of it that lead a line,
# of at least MIN_LEADING of them.
COUNTED_SHARE = 2 / 3
MIN_LEADING = 5


def counted_last_parts(leading, named, paradigms, words):
    """The last parts that trans-de-en shows countable in their compounds:
    of the singulars that lead a line of it (`leading`) and end in the
    last part (see last_part), it names a plural (`named`) for two in
    three or more, of five or more (Patrone: Druckerpatronen, Tintenpatronen ...;
    not Technik, whose compounds name fields: Medizintechnik)."""
    counts = {}
    for noun in leading:
        split = last_part(noun, paradigms, words)
        if split is not None:
            total, counted = counts.get(split[1], (0, 0))
            counts[split[1]] = (total + 1, counted + (noun in named))
    return {tail for tail, (total, counted) in counts.items()
            if total >= MIN_LEADING and counted >= COUNTED_SHARE * total}


GERMAN_COMPOUND_PLURALS = os.path.join(EXCLUSIONS, "german-compound-plurals.txt")


class CompoundPlurals:
    """Which compounds take their last part's plural: those whose last part
    `counted` holds (see counted_last_parts) or the review counts, less
    those the review finds without one. The review's lines are
    word<TAB>kind:
        sonnenlicht  none     a compound without a plural;
        *wasser      none     every compound ending so (a last part whose
                              compounds name masses), unless
        abwasser     counted  spares it (and counts a compound whose
                              last part is not counted: Uhrzeit);
        *zeit        counted  a last part countable in its compounds
                              (Uhrzeiten) that trans-de-en does not show so;
        tag          plural   tage: the plural of a last part whose
                              paradigm mixes two nouns (Tag, Tags), or the
                              one plural its compounds take of two (Creme:
                              Cremes, Cremen).
    '#' starts a comment."""

    def __init__(self, lines, path, counted=frozenset()):
        self.none, self.endings, self.counted, self.plurals = set(), set(), set(), {}
        self.counted_parts = set(counted)
        for number, line in enumerate(lines, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            word, kind = fields[0], fields[1] if len(fields) > 1 else None
            ending = word.startswith("*")
            stem = word[1:] if ending else word
            good = stem.isalpha() and stem.islower() and (
                (kind in ("none", "counted") and len(fields) == 2) or
                (kind == "plural" and len(fields) == 3 and not ending and fields[2].isalpha()))
            if not good:
                raise SystemExit(f"{path}:{number}: expected word<TAB>none, *ending<TAB>none, word<TAB>counted, "
                                 f"*last part<TAB>counted or last part<TAB>plural<TAB>its plural, got {line!r}")
            if kind == "plural":
                self.plurals[word] = fields[2]
                self.counted_parts.add(word)
            elif kind == "counted":
                (self.counted_parts if ending else self.counted).add(stem)
            elif ending:
                self.endings.add(stem)
            else:
                self.none.add(word)

    def uncountable(self, word):
        """Whether the review finds the compound without a plural."""
        return word in self.none or (word not in self.counted and any(
            word.endswith(ending) and word != ending for ending in self.endings))

    def last_part_plural(self, tail, readings, words):
        """The plural and its dative that the last part `tail` gives its
        compounds: the review's plural for it, or that of its one reading
        (`readings`, its paradigms) where that reading's plural is regular
        (one nominative, genitive and accusative, the dative the same or
        with -n) and ships as a word of `words`; or ()."""
        if tail in self.plurals:
            plural = self.plurals[tail]
            return plural, plural_dative(plural)
        if len(readings) != 1 or not readings[0].plural:
            return ()
        nominative, genitive, dative, accusative = readings[0].plural
        if not nominative or nominative not in words:
            return ()
        if genitive not in (nominative, None) or accusative != nominative or dative not in (nominative,
                                                                                           nominative + "n"):
            return ()
        if "ß" in nominative and "ß" not in tail:
            return ()
        return nominative, dative

    def forms(self, word, head, tail, readings, words, two_readings):
        """The plural forms the compound `word` (`head` + `tail`, a noun of
        `words`) takes from its last part (see last_part_plural) where the
        last part is countable in its compounds; none for a compound the
        review finds uncountable, nor for a last part of two readings
        (`two_readings`, Bank: Bänke and Banken; Mutter: Mütter and
        Muttern; Strauß: Sträuße and Strauße) unless the review names the
        plural its compounds take: no rule guesses the reading, only a
        plural the list or a source names for the compound shows it (see
        Countable.shows: Sitzbänke, Datenbanken)."""
        if self.uncountable(word) or (tail not in self.counted_parts and word not in self.counted) or (
                tail in two_readings and tail not in self.plurals):
            return set()
        return {head + form for form in self.last_part_plural(tail, readings, words)}


def german_compound_plurals(leading=(), named=None, words=frozenset()):
    """The review GERMAN_COMPOUND_PLURALS, with the last parts trans-de-en
    shows countable (see counted_last_parts)."""
    counted = counted_last_parts(leading, named or {}, german_noun_paradigms(), words)
    return CompoundPlurals(read_lines(GERMAN_COMPOUND_PLURALS), GERMAN_COMPOUND_PLURALS, counted)
