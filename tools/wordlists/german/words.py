"""The German list put together: the sources' words, less the bare stems,
un- participles and non-words, plus the noun forms, superlatives with
-est-, verb forms, adjective forms and hand additions, less the comparison
of absolute adjectives; and the forms that go with an excluded or dropped
word."""

import os
import sys

from .adjectives import german_bare_stems, german_un_participles
from .compound_adjectives import german_adjective_forms
from .names import german_sources
from .noun_plurals import german_compound_plurals, german_named_plurals
from .nouns import dropped_forms, german_paradigm_forms
from .paradigms import german_noun_paradigms
from .particle_verbs import german_compound_verbs, verb_participles
from .places import german_names, place_words
from .sources import german_affixes, german_capitalised, german_entries, german_headword_kinds
from .superlatives import missing_superlatives
from .trans import trans_additions, trans_candidates, trans_nouns
from .verbs import german_subjunctives, german_verb_forms
from ..reviews import Exclusions, Review, ShortReview, hand_additions
from ..system import EXCLUSIONS


def short_drop_forms(dropped, entries, affixes):
    """Every form, in lower case, that de_DE's affix rules give the
    capitalised headwords that the short-word review drops as words of
    their own, not as fragments (Rom: Roms, Ami: Amis; Aug' of Auge and
    gäb' of gäbe are pieces of other words)."""
    dropped = {word for word, reason in dropped.items() if reason != "fragment"}
    forms = set()
    for stem, flags in entries:
        if stem[:1].isupper() and stem.lower() in dropped:
            forms |= {form.lower() for form in affixes.forms(stem, flags)}
    return forms - dropped


def german_shipping(words):
    """The words of `words` that ship: neither an exclusion nor a form of one."""
    excluded = Exclusions("german", forms=set())
    return {w for w in words if not excluded.matches(w)} - german_paradigms(excluded.whole_words(), words)


GERMAN_NONWORDS = os.path.join(EXCLUSIONS, "german-nonwords.txt")
# Reasons of GERMAN_NONWORDS that drop a form as it stands, not the forms of
# a word (vitalitäten, a plural of a noun that has none: Vitalität stays;
# instandsetzt, while the noun Instandsetzen stays).
SINGLE_FORM_REASONS = {"uncountable", "form", "apart"}
GERMAN_ADDED = os.path.join(EXCLUSIONS, "german-added.txt")


def german_nonwords(source, later=frozenset()):
    """The entries of `source` that GERMAN_NONWORDS drops, with their forms
    (see nonword_drops: Wotan, Wotans);
    `later` are the words of a source that applies the review itself
    (trans-de-en's nouns), which it may drop too."""
    review = Review(GERMAN_NONWORDS)
    if review.keep:
        sys.exit(f"{GERMAN_NONWORDS}: only drops belong here, not {sorted(review.keep)[0]!r}")
    stale = sorted(set(review.drop) - source - later)
    if stale:
        print(f"{GERMAN_NONWORDS} drops words the sources lack: " + " ".join(stale), file=sys.stderr)
    return nonword_drops(review.drop, german_entries(), german_affixes(), german_noun_paradigms(),
                         german_capitalised(), source)


def nonword_drops(drop, entries, affixes, paradigms, capitalised, source):
    """The words of `source` that the review's `drop` (word -> reason)
    leaves out: each word and, but for SINGLE_FORM_REASONS, the forms the
    affix rules give its capitalised headword in `entries` and those of its
    paradigm (see nouns.dropped_forms)."""
    with_forms = {word: reason for word, reason in drop.items() if reason not in SINGLE_FORM_REASONS}
    forms = short_drop_forms(with_forms, entries, affixes)
    forms |= dropped_forms(with_forms, paradigms, capitalised, source)
    return (set(drop) | forms) & source


def german_words():
    lower, kept, dropped = german_sources()
    words = (lower - german_bare_stems(lower) - german_un_participles(lower)) | kept
    trans = trans_nouns()
    words -= german_nonwords(words, trans.nouns())
    added_nouns = german_trans_nouns(trans, words, lower | kept | dropped)
    words |= added_nouns
    words |= german_paradigm_forms(words, lower, kept | added_nouns, dropped, trans.plurals, trans.countable_by_head(),
                                   added_nouns, german_compound_plurals(trans.leading, trans.named, words))
    words |= german_named_plurals(trans.named, words, lower | kept | dropped, set(Review(GERMAN_NONWORDS).drop))
    added = hand_additions(GERMAN_ADDED, words)
    shipping = german_shipping(words)
    verb_forms = german_verb_forms(shipping)
    compound_verbs = german_shipping(german_compound_verbs(shipping | verb_forms, german_capitalised() | set(german_headword_kinds()),
                                                         verb_participles()))
    adjectives = german_adjective_forms(shipping, lower, kept | added_nouns)
    return (words | missing_superlatives(shipping) | german_subjunctives(shipping) | verb_forms | compound_verbs |
            added | adjectives.added) - adjectives.absolute - set(Review(GERMAN_NONWORDS).drop)


def german_trans_nouns(trans, words, known):
    """The nouns of trans-de-en the list takes (see trans_candidates): none
    that the nonwords review drops, none that is a word of a name unless
    de_DE.dic gives it a plural (Rose) or the places review keeps it; the
    places of four letters or more that are no word of the list decide on
    compound places and inhabitants."""
    names = german_names()
    places = {word for word in place_words() if len(word) >= 4} - words
    nouns = trans.nouns() - set(Review(GERMAN_NONWORDS).drop)
    excluded = Exclusions("german", forms=set()).whole_words()
    return trans_additions(trans_candidates(nouns, words, known, names, places, german_headword_kinds(), excluded),
                           words)


# Prefixes of German verbs: an excluded verb is also left out with them
# (verfickt, abgefickt, rumgevögelt).
GERMAN_VERB_PREFIXES = ("ab", "an", "auf", "aus", "be", "bei", "durch", "ein", "ent", "er", "ge", "her", "herum",
                        "hin", "hoch", "los", "mit", "nach", "rum", "ran", "rein", "raus", "runter", "über", "um",
                        "unter", "ver", "vor", "voll", "weg", "zer", "zu", "zurück", "zusammen")


def german_paradigms(excluded_words, source):
    """The forms in `source` of the excluded German words: every form
    de_DE's affix rules give an excluded headword, the participle of an
    excluded verb (gefickt, gevögelte), and all of these after a verb
    prefix."""
    affixes = german_affixes()
    forms = set(excluded_words)
    for stem, flags in german_entries():
        if stem.lower() in excluded_words:
            forms |= {form.lower().strip("-") for form in affixes.forms(stem, flags)}
    for word in excluded_words:
        if word.endswith(("eln", "ern", "en")):
            root = word[:-1] if word.endswith(("eln", "ern")) else word[:-2]
            forms |= {root + ending for ending in ("e", "st", "t", "te", "test", "ten", "tet", "end")}
            forms |= {"ge" + root + "t" + ending for ending in ("", "e", "em", "en", "er", "es")}
    prefixed = {prefix + form for prefix in GERMAN_VERB_PREFIXES for form in forms if len(form) >= 4}
    return (forms | prefixed) & source


def german_short_drop_forms(source):
    """The forms in `source` of the headwords of de_DE.dic that the short-word
    review drops (Rom: Roms, Ami: Amis)."""
    return short_drop_forms(ShortReview("german").drop, german_entries(), german_affixes()) & source
