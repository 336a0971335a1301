"""Superlatives with -est- that the sources lack (härteste beside härtste,
frischeste beside frischste, zäheste beside zähste)."""

from .adjectives import declined
from .sources import INFLECTIONS


# Positives whose superlative is irregular (größte, nächste) and ordinals
# whose declined forms look like a comparative (erstere, letztere).
IRREGULAR_POSITIVES = ("groß", "nah", "erst", "letzt")

# Unstressed last syllables in -t that take -st (gebildetste, verbittertste,
# ausgeklügeltste, berüchtigtste; but ambitionierteste).
UNSTRESSED_T = ("et", "ert", "elt", "igt")


def with_umlaut(word):
    """The word with its last a, o or u umlauted (hart: härt; au stays
    as it is), or None."""
    for i in range(len(word) - 1, -1, -1):
        if word[i] in "aou":
            if word[i] == "u" and word[i - 1:i] in ("a", "e"):
                return None
            return word[:i] + {"a": "ä", "o": "ö", "u": "ü"}[word[i]] + word[i + 1:]
    return None


def takes_est(positive):
    """Whether the superlative of the positive takes -est- by its ending, as
    de_DE's affix rules give it after s, ß, x, z and a stressed t or d
    (sanfteste, mildeste; not bedeutendste), and as after a one-syllable sch
    (frischeste; not typischste) or a vowel and h (früheste)."""
    if positive.endswith("sch"):
        return not positive.endswith("isch") or positive.endswith("frisch")
    if positive.endswith("h"):
        return positive[-2:-1] in ("a", "e", "o", "u", "ä", "ö", "ü")
    if positive.endswith("t"):
        return positive.endswith("iert") or not positive.endswith(UNSTRESSED_T)
    if positive.endswith("d"):
        return not positive.endswith(("end", "rnd", "lnd"))
    return positive[-1:] in ("s", "ß", "x", "z")


def comparison_stem(positive, words):
    """The stem whose comparative `words` holds declined (hart: härt for
    härtere, ...; stolz: stolz), or None. An umlauted stem that is an
    adjective of its own (unbeschränkt beside unbeschrankt) is no stem."""
    if declined(positive + "er", words):
        return positive
    umlauted = with_umlaut(positive)
    if umlauted and declined(umlauted + "er", words) and not declined(umlauted, words):
        return umlauted
    return None


def missing_superlatives(words):
    """The declined superlatives with -est- of the adjectives of `words`
    that compare (their comparative is declined in `words`) and whose
    ending takes -est-, where `words` lacks them (härteste, ...,
    frischeste, zäheste)."""
    added = set()
    for word in words:
        if not takes_est(word) or word.endswith(IRREGULAR_POSITIVES) or not declined(word, words):
            continue
        stem = comparison_stem(word, words)
        if stem:
            added |= {stem + "est" + ending for ending in INFLECTIONS}
    return added - words
