"""German compounds: whether a word is a compound of nouns (so no name), and
its last part, from which a compound the source lacks takes its forms."""

from .paradigms import SUFFIX_NOUNS, nominalised_infinitive, sibilant_genitives
from .sources import german_lemmas
from .verbs import UMLAUT_OF


# The shortest last part and first part of a compound split here.
MIN_PART = 3


# Linking letters between the parts of a compound (Reichsbank, Kabinendach).
COMPOUND_LINKS = ("s", "es", "n", "en", "e", "er")


def first_part(head, words):
    """Whether `head` may begin a compound: a word of `words`, with or
    without a linking letter (reichs, kabinen), or a verb's stem (fahr of
    fahren), not a piece of a word (brötchenjun+gen); any, without `words`."""
    return words is None or head in words or head + "en" in words or head + "n" in words or any(
        head.endswith(link) and head[:-len(link)] in words for link in COMPOUND_LINKS)


def last_part(word, paradigms, words, min_head=MIN_PART):
    """(first part, last part) of a compound noun whose last part is the
    longest lemma of `paradigms` that ends it after a first part of
    `words` (motorrad: motor, rad; see first_part), or None. No last part
    is a nominalised infinitive (kaufmieten: no Mieten) or a derivational
    ending (Landschaft: no Schaft)."""
    for i in range(min_head, len(word) - MIN_PART + 1):
        head, tail = word[:i], word[i:]
        if (tail in paradigms and tail not in SUFFIX_NOUNS and not nominalised_infinitive(tail, paradigms[tail])
                and first_part(head, words)):
            return head, tail
    return None


class Countable:
    """What shows a noun countable beyond the plurals the list holds: the
    plurals a source names (`plurals`: trans-de-en's {pl} terms, lower
    case), the nouns a source counts as kinds of a countable noun
    (`kinds`: Rotwein of Wein, Weine), and the nouns the hand review finds
    without a plural (`none`: Grünspan), which take none whatever a source
    says; and, where none of these shows a plural, `last_part` (see
    CompoundPlurals.forms, with the last parts of two readings
    `two_readings`) gives a compound its last part's."""

    def __init__(self, plurals=(), kinds=(), none=(), last_part=None, two_readings=()):
        self.plurals, self.kinds, self.none = set(plurals), set(kinds), set(none)
        self.last_part, self.two_readings = last_part, set(two_readings)

    def shows(self, word, plural, nominative, readings, words):
        """Whether the plural forms `plural` of the noun `word` are its own:
        `words` holds one other than the singular, a source names its
        plural `nominative`, or the noun is a kind of a countable noun
        whose last part has one plural only (`readings`, the last part's
        paradigms)."""
        if word in self.none:
            return False
        if (plural - {word}) & words or nominative in self.plurals:
            return True
        return word in self.kinds and len({r.plural_nominative() for r in readings}) == 1


NO_EVIDENCE = Countable()


def compound_forms(word, paradigms, genitives, words, countable=NO_EVIDENCE):
    """The forms of a compound noun of `words` that `paradigms` lacks, built
    from the paradigm of its last part: the genitives in -s and -es that
    both sources give the last part (`genitives`, see last_part_evidence:
    motorrads, motorrades; none for Bank, of two readings), and the plural
    forms of a reading of the last part where something shows the compound
    countable in that reading (see Countable.shows): `words` holds one of
    them other than the singular (kabinendächer: kabinendächern; sitzbänke:
    sitzbänken, Bank the bench) or `countable` names it (Straßenbahnen
    {pl}: straßenbahnen). Without such evidence a compound may name a mass
    (Grünspan, Knochenmark, Hochadel) and takes no plural; nor does one
    whose plural is shown in another reading only (datenbanken: no
    Datenbänke)."""
    split = last_part(word, paradigms, words)
    if split is None:
        return set()
    head, tail = split
    forms = {head + form for form in genitives.get(tail, ())}
    shown = False
    for reading in paradigms[tail]:
        plural = {head + form for form in reading.plural or () if form}
        nominative = reading.plural_nominative()
        if plural and countable.shows(word, plural, nominative and head + nominative, paradigms[tail], words):
            forms |= plural
            shown = True
    if not shown and countable.last_part is not None and word not in countable.none:
        forms |= countable.last_part.forms(word, head, tail, paradigms[tail], words, countable.two_readings)
    return forms


def last_part_form(noun, form, paradigms):
    """The form of the noun's last part (after two letters or more) that
    ends the noun's form the same way (kopiloten: piloten), or None."""
    split = last_part(noun, paradigms, None, min_head=2)
    if split is None or not form.startswith(split[0]):
        return None
    rest = form[len(split[0]):]
    return rest if any(rest in reading.all_forms() for reading in paradigms[split[1]]) else None


def umlaut_variants(word):
    """The word with one of its vowels a, o, u, au umlauted (bank: bänk,
    mutter: mütter, baum: bäum)."""
    return {word[:i] + UMLAUT_OF[v] + word[i + len(v):] for v in ("au", "a", "o", "u")
            for i in range(len(word)) if word.startswith(v, i) and not (v == "u" and word[i - 1:i] == "a")}


# de_DE's flags of a noun's genitive (-s, -es) and plurals (-e, -n, -en,
# umlaut with -e or -en, -er and -ern).
GENITIVE_FLAGS = "ST"
PLURAL_FLAGS = "ENPpR"
# A plural that is a headword of its own takes -n in the dative (Bände/N);
# headwords in -s or -en without it are first parts of compounds (Banken-).
PLURAL_ENDINGS = ("e", "er")


def mixed(noun, reading):
    """Whether words-dict's paradigm mixes two nouns of one spelling: a
    genitive in -s beside a plural in -n of a lemma in -er or -el (Steuer:
    steuers, steuern; Leiter), or beside a weak dative (Tor: tors, toren)."""
    genitive, dative = reading.singular[1], reading.singular[2]
    if not genitive or genitive == noun or not genitive.endswith("s"):
        return False
    return (noun.endswith(("er", "el")) and reading.plural_nominative() == noun + "n") or dative in (
        noun + "n", noun + "en")


def last_part_evidence(paradigms, headwords, affixes):
    """What de_DE.dic tells of the lemmas of `paradigms` as last parts of
    compounds: lemma -> its genitives by its affix rules (rad: rads,
    rades) where words-dict gives it a genitive in -s too, and the set of
    lemmas with two readings: de_DE gives a plural of the lemma, by its
    flags or as a headword of its own with the dative flag N (the lemma
    with -e or -er, with or without an umlaut), that is no form of any
    noun of `paradigms` (bank: Banken beside Bänke; band: Bände beside
    Bänder; not rat: Raten is a form of Rate), or a genitive in -s or -es
    where words-dict has none (Mark), or words-dict's paradigm is mixed
    (see mixed). `headwords` maps a capitalised headword in lower case to
    its flags (one string per entry)."""
    known = set()
    for readings in paradigms.values():
        for reading in readings:
            known |= reading.all_forms()
    genitives, two = {}, set()
    for noun, readings in paradigms.items():
        if noun not in headwords:
            continue
        stem = noun[0].upper() + noun[1:]
        found, plurals = set(), set()
        for flags in headwords[noun]:
            found |= {f.lower() for f in affixes.forms(stem, [c for c in flags if c in GENITIVE_FLAGS])}
            plurals |= {f.lower() for f in affixes.forms(stem, [c for c in flags if c in PLURAL_FLAGS])}
        plurals |= {base + ending for base in {noun} | umlaut_variants(noun) for ending in PLURAL_ENDINGS
                    if any("N" in flags for flags in headwords.get(base + ending, ()))}
        found -= {noun} | sibilant_genitives(noun)
        strong = [r for r in readings if r.singular[1] and r.singular[1] != noun and r.singular[1].endswith("s")]
        if plurals - {noun} - known or any(mixed(noun, r) for r in readings) or (found and not strong):
            two.add(noun)
        elif found and len(strong) == len(readings):
            genitives[noun] = found
    return genitives, two


# Last parts of place names and surnames (Heidelberg, Bergmann): a compound
# ending so is confirmed only as a whole word.
NAME_ENDINGS = {"berg", "burg", "dorf", "feld", "mann", "hof", "bach", "hausen", "heim", "stein",
                "tal", "thal", "stadt", "furt", "hagen", "horst", "kirchen", "rode", "wald", "haus",
                "brück", "brücke", "bruck", "see", "au", "ach", "ingen", "beck", "kamp", "born"}


def german_compound_of_noun(word, nouns, kinds):
    """Whether the word (in lower case) is a compound whose last part (three
    letters or more, no usual ending of place names) is a noun both to
    OpenThesaurus and to de_DE.dic. OpenThesaurus also lists famous places
    (Berlin, Hamburg), so a whole word it lists is no proof here."""
    for i in range(2, len(word) - 2):
        if any(lemma in nouns and kinds.get(lemma) == "noun" and lemma not in NAME_ENDINGS
               for lemma in german_lemmas(word[i:])):
            return True
    return False


# Linking letters between the parts of a German compound (Garnisonsstadt,
# Patenstadt, Chirurgenleben).
LINKS = ("s", "n", "en", "es", "e", "er")


def german_noun_compound(word, known_nouns, plural_nouns, kinds, lower, names):
    """Whether the word (in lower case) is a compound of two nouns: a last
    part of four letters or more that the list keeps as a noun and that is
    no name, after a noun of de_DE.dic of four letters or more, with or
    without a linking letter (hansestadt, inselgebiet, chirurgenlebens).
    Nouns that are also adjectives or adverbs (schöne, ober) do not count
    as the first part: places are named so (Schöneberg)."""
    for i in range(4, len(word) - 3):
        head, tail = word[:i], word[i:]
        if tail.endswith(("hausen", "ingen")):
            continue  # only places end so
        if not any(len(t) >= 4 and t in known_nouns and (t not in names or t in plural_nouns or kinds.get(t) == "noun") for t in german_lemmas(tail)):
            continue
        heads = [head] + [head[:-len(e)] for e in LINKS if head.endswith(e) and len(head) - len(e) >= 4]
        if any(h in known_nouns and h not in lower and h not in names for h in heads):
            return True
    return False
