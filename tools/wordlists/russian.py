"""Russian rules: every form of ru_RU's lower-case headwords, without the
abbreviations, compound halves and unit symbols among them, checked with
the hunspell program, with what russian_opencorpora adds and drops."""

import os
import re
import sys

from .files import read_word_file
from .hunspell import Affixes, hunspell_rejects, read_dic
from .letters import LANGUAGES, playable
from .reviews import Review, ShortReview
from .russian_opencorpora import HEADWORD_REASONS, REVIEW, dropped_by_review, hand_added_forms, missing_forms, name_words, new_lemma_forms, paradigm_headwords, po_half_candidates, po_halves, read_classes, read_hand_added, read_models, read_new_lemmas, read_obscene, unyo, yo_other_forms, yo_short_forms
from .system import EXCLUSIONS, RU_DIC


# First halves of hyphenated compounds (вице-президент, штабс-капитан):
# hunspell-ru lists them as entries without flags so that it accepts the
# compound part by part, and nothing tells them from adverbs but a reader.
RUSSIAN_COMPOUND_PARTS = {"вице", "обер", "штабс", "лейб", "экс", "статс", "северо", "юго", "давным", "нью", "цифро",
                          "уайт"}


RUSSIAN_UNIT_STARTS = ("кб", "кк", "мм", "мк")


RUSSIAN_VOWELS = set(LANGUAGES["russian"]["vowels"])
# Endings of inflected Russian forms (verbs, genitive plurals, cases of
# adjectives and pronouns, short adjectives, past tenses).
RUSSIAN_FORM_ENDINGS = re.compile(
    "(?:ет|ёт|ют|ут|ят|ат|ит|ем|ём|им|ым|ом|ам|ям|ов|ёв|ев|ей|ен|ён|ан|ах|ях|их|ых"
    "|ег|ёг|ёк|ек|ок|ец|ёс|ес|ёл|ел|ол|ал|ил|ыл|ул|ял|ёр|ер|ор)$")
# Endings that make a form of a word (case, number, gender, person, past
# tense, reflexive): an entry that takes one of them somewhere in the
# dictionary has a paradigm.
RUSSIAN_INFLECTIONS = ("а", "и", "ы", "у", "е", "о", "я", "ь", "ла", "ло", "ли", "ая", "ый", "ой", "ий",
                       "ный", "ным", "ные", "ной", "ся", "ть")
# Endings of a genitive or dative plural or an instrumental (борцов, ветром).
RUSSIAN_CASE_ENDINGS = ("ов", "ев", "ей", "ом", "ем", "ам", "ям", "ах", "ях", "ых", "их", "ым", "ой", "ею", "ою")


def russian_fleeting_vowel(word):
    """Whether the word may end in a fleeting е, о or ё before its last
    consonant (ветер: ветра, хохол: хохла)."""
    return len(word) >= 4 and word[-2] in "оеё" and word[-3] not in RUSSIAN_VOWELS and word[-1] not in RUSSIAN_VOWELS


def russian_has_paradigm(entry, forms):
    """Whether a headword without affix flags is a form of a word the
    dictionary inflects: the entry with an inflection ending is a form
    (брызг: брызги), or so is its stem without a fleeting е, о or ё
    (ветер: ветра, вышел: вышла, болен: больна), or without its case ending
    (борцов: борцы)."""
    for word in {entry, entry.replace("ё", "е")}:
        if any(word + ending in forms for ending in RUSSIAN_INFLECTIONS):
            return True
        if russian_fleeting_vowel(word):
            for middle in ("", "ь", "й"):
                stem = word[:-2] + middle + word[-1]
                if any(stem + ending in forms for ending in RUSSIAN_INFLECTIONS):
                    return True
        if word.endswith(RUSSIAN_CASE_ENDINGS) and any(
                word[:-2] + ending in forms for ending in RUSSIAN_INFLECTIONS[:9] + ("ом", "ам", "ами")):
            return True
    return False


def russian_abbreviation_candidates(entries, affixes):
    """Lower-case headwords that hunspell-ru gives as cut-off abbreviations
    (авт, биол, хим): no affix flags, ending in a consonant other than й,
    no inflected form of another headword, the start of a longer headword,
    and either no usual inflection ending (авт, изд) or no paradigm: no
    form of the dictionary inflects it (биол, хим)."""
    forms = set()
    other_forms = set()
    for stem, flags in entries:
        forms.add(stem)
        if flags:
            expanded = affixes.forms(stem, flags)
            forms |= expanded
            other_forms |= expanded - {stem}
    stems = sorted(stem for stem, _ in entries)
    longer = set()
    for i, stem in enumerate(stems):
        j = i + 1
        while j < len(stems) and stems[j].startswith(stem):
            if len(stems[j]) >= len(stem) + 2:
                longer.add(stem)
                break
            j += 1
    return {stem for stem, flags in entries
            if not flags and stem[-1] not in RUSSIAN_VOWELS and stem[-1] not in "йь" and
            stem not in other_forms and stem in longer and
            (not RUSSIAN_FORM_ENDINGS.search(stem) or not russian_has_paradigm(stem, forms))}


def russian_sources():
    """(lower-case entries of ru_RU.dic, its affixes, the abbreviations and fragments dropped)."""
    affixes = Affixes(RU_DIC[:-4] + ".aff")
    # Capitalised headwords are proper names and abbreviations (ЧП, Чувашия).
    entries = [(stem, flags) for stem, flags in read_dic(RU_DIC, affixes.encoding)
               if stem[:1].islower()]
    not_abbreviations = set(read_word_file(os.path.join(EXCLUSIONS, "russian-not-abbreviations.txt")))
    candidates = russian_abbreviation_candidates(entries, affixes)
    stale = sorted(not_abbreviations - candidates)
    if stale:
        print("russian-not-abbreviations.txt names words the rule keeps anyway: " + " ".join(stale),
              file=sys.stderr)
    # Unit symbols with a decimal prefix (кбайт, ккал, ммоль): no Russian
    # word starts so.
    units = {stem for stem, flags in entries if not flags and stem.startswith(RUSSIAN_UNIT_STARTS)}
    # First halves of compounds of a science or its scholar (политико-,
    # историко-, физико-): flagless, -ико after the name of either.
    headwords = {stem for stem, _ in entries}
    linking = {stem for stem, flags in entries if not flags and stem.endswith("ико") and
               (stem[:-1] in headwords or stem[:-1] + "а" in headwords)}
    return entries, affixes, (candidates - not_abbreviations) | RUSSIAN_COMPOUND_PARTS | units | linking


def russian_expanded(entries, affixes, skipped=frozenset()):
    """Every playable form of the entries whose stem is not in skipped."""
    forms = set()
    for stem, flags in entries:
        if stem not in skipped:
            forms |= affixes.forms(stem, flags)
    return set(playable(forms, "russian"))


def russian_related_headwords(excluded_words):
    """The excluded words and the headwords that may be forms of them:
    hunspell-ru gives the forms of a word with a fleeting vowel, and case
    forms its flags cannot give, as entries of their own (хохол: хохла,
    хохлу, хохлы/O; фриц: фрицев, фрицем)."""
    related = set(excluded_words)
    for word in excluded_words:
        related |= {word + ending for ending in RUSSIAN_CASE_ENDINGS}
        if russian_fleeting_vowel(word):
            related |= {word[:-2] + word[-1] + ending for ending in RUSSIAN_INFLECTIONS + RUSSIAN_CASE_ENDINGS}
    return related


def russian_words(excluded_words=frozenset()):
    """(every form of the lower-case headwords but the abbreviations, by
    ru_RU's affix rules, that the hunspell program accepts, with the rules
    of russian_opencorpora; every form of the headwords in excluded_words,
    with their fleeting-vowel forms and participles)."""
    entries, affixes, abbreviations = russian_sources()
    # A word the short-word review drops takes its headword's forms along
    # (хер: хера, херу), unless another headword has them too; a form judged
    # no word (уза) leaves the rest (узы).
    short = {word for word, reason in ShortReview("russian").drop.items() if reason != "nonword"}
    # So does a headword the review drops as a misspelling, a colloquial
    # word or a company's name (подскользнуться, ихний, сбербанк).
    review = Review(REVIEW)
    short |= {word for word, reason in review.drop.items() if reason in HEADWORD_REASONS}
    abbreviations = abbreviations | paradigm_headwords(short, entries, affixes)
    participles = paradigm_headwords(excluded_words, entries, affixes) - set(excluded_words)
    related = russian_related_headwords(excluded_words) | participles
    forms = set()
    paradigms = set()
    classes = read_classes()
    names = name_words(classes)
    ordinary = set()  # name forms that a headword known as no name gives too
    yo_others = set()  # -ёна/-ёно/-ёны forms of other headwords than -ённый ones
    po_candidates = po_half_candidates(entries)
    po_others = set()  # -ски forms that other headwords give (доски)
    for stem, flags in entries:
        if stem not in abbreviations:
            expanded = affixes.forms(stem, flags)
            forms |= expanded
            if stem in related:
                paradigms |= expanded
            if stem not in names:
                ordinary |= expanded & names
            yo_others |= yo_other_forms(stem, expanded)
            po_others |= {w for w in expanded if w in po_candidates and po_candidates[w] != stem}
    forms = set(playable(forms, "russian"))
    forms -= dropped_by_review(forms, classes, review, ordinary)
    forms -= po_halves(po_candidates, po_others, review)
    wrong, right = yo_short_forms(forms, yo_others)
    forms = (forms - wrong) | right
    rejected = hunspell_rejects(forms, RU_DIC)
    if rejected:
        print(f"russian: hunspell rejects {len(rejected)} expanded forms, e.g. " +
              " ".join(sorted(rejected)[:10]), file=sys.stderr)
    added = missing_forms(classes, forms, review)
    # The forms added to an excluded word go with it.
    paradigms |= added & {spelling for word, (_, lemma) in classes.items() if lemma in paradigms
                          for spelling in (word, unyo(word))}
    forms = (forms - rejected) | added
    # The lemmas ru_RU lacks, from OpenCorpora, and the hand-added words,
    # each form with ё also with е; an excluded lemma takes its forms along.
    lemmas = new_lemma_forms(read_new_lemmas(), read_hand_added(), read_models(), forms, review)
    for lemma, lemma_forms in lemmas.items():
        if lemma in excluded_words or unyo(lemma) in excluded_words:
            paradigms |= lemma_forms
        forms |= lemma_forms
    return forms, paradigms | (read_obscene() & forms)
