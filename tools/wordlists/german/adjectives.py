"""Declined and compared forms that never stand alone (katholischst,
anzufassend) and the un- participles of separable verbs (uneingeflossen)."""

import os
import re
import sys

from ..files import lines_text, read_word_file
from .sources import INFLECTIONS, UMLAUTS, german_entries, openthesaurus_lines
from .verbs import SEPARABLE_PREFIXES
from ..reviews import Review
from ..system import EXCLUSIONS


# Superlative stems of irregular comparison (gut, viel), and what may stand
# before a superlative stem in one word (allerbest, zweitältest).
IRREGULAR_SUPERLATIVES = ("best", "meist")
SUPERLATIVE_PREFIXES = ("aller", "zweit", "dritt")


def declined(word, words):
    """Whether `words` holds the word with every inflection ending."""
    return all(word + ending in words for ending in INFLECTIONS)


def without_umlaut(word):
    """The word with its last umlaut undone (läng: lang), or None."""
    for i in range(len(word) - 1, -1, -1):
        if word[i] in UMLAUTS:
            return word[:i] + UMLAUTS[word[i]] + word[i + 1:]
    return None


def adjective(positive, stem, words):
    """Whether `positive` (or it with -e: müd, müde) is an adjective of
    `words` declined from `stem` (dunkel: dunkle, dunklen)."""
    if positive not in words and positive + "e" not in words:
        return False
    stems = [stem] + ([stem[:-2] + stem[-1]] if stem.endswith(("el", "er")) else [])
    return any(declined(s, words) for s in stems)


def superlative_of(word, words):
    """The adjective whose bare superlative stem the word is (engst: eng,
    genauest: genau, längst: lang, flexibelst: flexibel, fittest: fit), or
    None."""
    if not word.endswith("st"):
        return None
    pairs = [(word[:-2], word[:-2])]  # (positive, stem declined like it)
    if word.endswith("est"):
        pairs.append((word[:-3], word[:-3]))
        if len(word) > 5 and word[-4] == word[-5]:
            pairs.append((word[:-4], word[:-3]))
    for positive, stem in pairs:
        if len(positive) < 2:
            continue
        if adjective(positive, stem, words):
            return positive
        plain = without_umlaut(positive)
        if plain and adjective(plain, without_umlaut(stem), words):
            return plain
    return None


def verb_form(word, words):
    """Whether the word in -st may be a verb's second person singular: the
    third person is in `words` too (heilst: heilt, härtest: härtet,
    schickest: schickt; not lauest: laut is an adjective). A third person
    that is the ge-participle of another verb (gemeint of meinen) counts
    only beside a preterite (gemeintest)."""
    if word.endswith("est") and (word[:-3] + "et" in words or
                                 (word[:-3] + "t" in words and not declined(word[:-3] + "t", words))):
        return True
    if word[:-2] + "t" not in words:
        return False
    if word.startswith("ge") and word[2:-2] + "en" in words:
        return word[:-2] + "test" in words
    return True


def superlative_stems(words):
    """The entries of `words` that are superlative stems without an ending:
    declined like an adjective (katholischst: katholischste, ...) and the
    entry without -st or -est an adjective of `words`, or an irregular or
    prefixed superlative (allerbest, zweitältest)."""
    found = set()
    for word in words:
        if verb_form(word, words):
            continue
        if word.endswith("st") and declined(word, words) and (
                superlative_of(word, words) or word.endswith(IRREGULAR_SUPERLATIVES)):
            found.add(word)
    for word in words:
        if word.endswith("st") and declined(word, words):
            for prefix in SUPERLATIVE_PREFIXES:
                if word.startswith(prefix) and word[len(prefix):] in found:
                    found.add(word)
    return found


def zu_participles(words):
    """The entries of `words` that are zu-participles without an ending
    (anzufassend: anzufassende, ...; of verbs in -ern and -eln:
    abzusichernd): declined, with zu after a verb prefix
    whose removal gives a present participle or infinitive of `words`
    (anfassend, anfassen) or that is a zu-infinitive of `words` without
    its d (hineinzulesen), and no finite form of a verb holding the zu
    (hinzukommend: hinzukommt is a verb of its own)."""
    found = set()
    for word in words:
        if not word.endswith(("end", "ernd", "elnd")) or not declined(word, words):
            continue
        finite = word[:-3] if word.endswith("end") else word[:-2]  # abzusichernd: abzusicher-t
        if {finite + "t", finite + "et", finite + "e"} & words:
            continue
        at = word.find("zu", 2)
        while 0 <= at < len(word) - 5:
            plain = word[:at] + word[at + 2:]
            if plain in words or plain[:-1] in words or word[:-1] in words:
                found.add(word)
                break
            at = word.find("zu", at + 1)
    return found


# The endings of an adjective's positive, comparative and superlative.
COMPARISON = ("", "er", "st", "est")


def un_participles(words):
    """The un- forms of participles of separable verbs in `words`, by their
    undeclined positive (uneingeflossen: uneingeflossenem, unangebrachter):
    an entry un + P, P a declined entry of `words` that starts with a
    separable prefix and ge-. Each lemma maps to its entries of `words`,
    declined, compared or bare."""
    found = {}
    for word in words:
        rest = word[2:]
        if word.startswith("un") and declined(rest, words) and any(
                rest.startswith(prefix + "ge") for prefix in SEPARABLE_PREFIXES):
            forms = {word + degree + ending for degree in COMPARISON for ending in ("",) + INFLECTIONS}
            found[word] = forms & words
    # A comparative or superlative stem (unangebrachter) goes with its positive.
    return {lemma: forms for lemma, forms in found.items()
            if not any(lemma.endswith(degree) and lemma[:-len(degree)] in found for degree in COMPARISON[1:])}


def openthesaurus_words(lines):
    """Every word, in lower case, of the terms of OpenThesaurus."""
    return {word.lower() for line in lines if not line.startswith("#") for word in re.findall(r"\w+", line)}


GERMAN_BARE_STEMS_KEPT = os.path.join(EXCLUSIONS, "german-bare-stems-kept.txt")


def german_bare_stems(lower):
    """The superlative stems and zu-participles without an ending among the
    lower-case entries, but for the reviewed words of their own and the
    nouns of de_DE.dic (ngerman writes Herbst and Oberst in lower case
    only: herbst, oberst)."""
    standalone = set(read_word_file(GERMAN_BARE_STEMS_KEPT))
    # h, o, d: only with an affix or in a compound (Kleinst-), or forbidden.
    nouns = {stem.lower() for stem, flags in german_entries()
             if stem[:1].isupper() and not set(flags) & set("hod")}
    candidates = superlative_stems(lower) | zu_participles(lower)
    stale = sorted(standalone - candidates)
    if stale:
        print(f"{GERMAN_BARE_STEMS_KEPT} names words the rules keep anyway: " + " ".join(stale), file=sys.stderr)
    return candidates - standalone - nouns


GERMAN_UN_PARTICIPLES = os.path.join(EXCLUSIONS, "german-un-participles.txt")


def german_un_participles(lower):
    """The forms of the un- participles of separable verbs among the
    lower-case entries (uneingeflossenem) whose lemma neither OpenThesaurus
    holds nor the review keeps, and of those the review drops."""
    review = Review(GERMAN_UN_PARTICIPLES)
    known = openthesaurus_words(openthesaurus_lines())
    lemmas = un_participles(lower)
    stale = sorted((review.keep & known) | ((review.keep | set(review.drop)) - set(lemmas)))
    if stale:
        print(f"{GERMAN_UN_PARTICIPLES} reviews lemmas that OpenThesaurus holds or the rule does not find: " +
              " ".join(stale), file=sys.stderr)
    unreviewed = sorted(set(lemmas) - known - review.keep - set(review.drop))
    if unreviewed:
        print(f"{GERMAN_UN_PARTICIPLES}: {len(unreviewed)} un- participles are not reviewed and left out:\n" +
              lines_text(unreviewed), file=sys.stderr, end="")
    return {form for lemma, forms in lemmas.items()
            if lemma in review.drop or not (lemma in known or lemma in review.keep) for form in forms}
