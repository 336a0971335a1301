"""German adjectives in all their forms: the declined forms (and the
comparison a source gives) of the adjectives the list ships bare
(umweltfreundliche), the compound adjectives frami names that the list
lacks (butterweich), and no comparison for absolute adjectives
(unerreichteste, rechtswidrigerem).

What makes an entry an adjective here: it is a lower-case entry (ngerman
writes its nouns with a capital, Kirchenfest), and either a source
(frami or de_DE) has it as a lower-case headword with the declension flag
A, or no source has it as a headword and it is a compound whose last part
is such an adjective after a noun or adjective of the list. A headword
without A (jederzeit, vielleicht, bislang, fündig) is an adverb or only
predicative unless the hand review keeps it (ersatzlos)."""

import os
import re
import sys

from ..files import lines_once, lines_text
from ..reviews import Review
from ..system import EXCLUSIONS, TRANS_DE_EN
from .adjectives import openthesaurus_words
from .places import german_names
from .sources import INFLECTIONS, frami_affixes, frami_entries, german_entries, openthesaurus_lines
from .superlatives import with_umlaut
from .trans import STYLE_LABELS, label_excluded, parse_line
from .verbs import SEPARABLE_PREFIXES

# hunspell flags of igerman98 (de_DE, frami): A declines an adjective
# (-e -en -er -es -em), C compares it (-er, -st or -est, declined).
DECLINED, COMPARED = "A", "C"

# The shortest first part, and the shortest last part but for the suffix
# -los (ersatzlos): bar, arm, alt end nouns too (Salatbar, Fangarm).
MIN_HEAD, MIN_TAIL = 3, 4
SHORT_TAILS = ("los",)
# Linking letters after a noun before the last part (geschäftstüchtig).
LINKS = ("s", "es", "n", "en", "e", "er")
# Prefixes of inseparable verbs: a first part of these is none of a compound.
INSEPARABLE = ("be", "emp", "ent", "er", "ge", "miss", "ver", "zer")

# Last parts of absolute compounds: nothing is more sugar-free or more
# unlawful than another (zuckerfrei, rechtswidrig), nor more lemon-yellow.
COLOURS = ("gelb", "rot", "blau", "grün", "weiß", "schwarz", "braun", "grau", "violett", "orange", "rosa", "lila",
           "türkis", "beige", "golden", "silbern")
ABSOLUTE_LAST_PARTS = ("frei", "widrig") + COLOURS


def source_adjectives(*entry_lists):
    """Lower-case headwords of letters only of the sources' entries -> their
    flags, joined over every entry and source."""
    flags = {}
    for entries in entry_lists:
        for stem, stem_flags in entries:
            if stem[:1].islower() and stem.isalpha():
                flags[stem] = flags.get(stem, "") + stem_flags
    return flags


def participle(word):
    """Whether the word looks like a past participle: ge- or an
    inseparable prefix and -t or -en (gemacht, gekocht, bearbeitet)."""
    return word.startswith(INSEPARABLE) and word.endswith(("t", "en"))


# Particles of separable verbs, also of two (heraus-, zusammen-): before
# ge- they make a verb's participle (eingeschüchtert, davongeschlichen),
# whose declension the verb rules decide.
PARTICLES = SEPARABLE_PREFIXES + ("abhanden", "da", "daneben", "davon", "dazu", "empor", "entgegen", "entzwei", "gegen", "heran", "herauf", "heraus", "herab",
                                  "herbei", "herein", "herüber", "herunter", "herum", "hinab", "hinauf", "hinaus",
                                  "hinein", "hinüber", "hinunter", "hinterher", "nieder", "voran", "voraus", "vorbei",
                                  "weiter", "zurecht", "abwärts", "aufwärts", "rückwärts", "seitwärts", "vorwärts")
# Participles of the verbs that join an infinitive (klebenbleiben,
# liegenlassen, spazierengehen, kennenlernen).
INFINITIVE_PARTICIPLES = ("geblieben", "gelassen", "gegangen", "gelernt")
# Endings of derived and compound adjectives: an entry that no source has
# as a headword is declined by its last part only when it ends so.
ADJECTIVE_ENDINGS = ("lich", "ig", "isch", "bar", "los", "voll", "haft", "sam", "frei", "fest", "artig", "förmig",
                     "haltig", "reich", "arm", "wert", "würdig", "sicher", "weit", "nah", "fern", "gerecht")
# The shortest -bar adjective that ends a longer one (wieder-verwendbar).
MIN_BAR = 6


def verb_participle(word):
    """Whether the word is a particle verb's past participle: particles,
    then ge- or an inseparable prefix, then a stem in -t or -en
    (eingeschüchtert, davongeschlichen, weiterbestanden)."""
    if not word.endswith(("t", "en")):
        return False
    rests = {word}
    while rests:
        rest = rests.pop()
        if rest.startswith(INSEPARABLE) and len(rest) > 5 and rest != word:
            return True
        rests |= {rest[len(p):] for p in PARTICLES if rest.startswith(p)}
    return False


class Adjectives:
    """The adjectives of the sources (`flags`: lower-case headword -> its
    flags, see source_adjectives; `affixes`: the rules of the flags)
    against the list's `words`, its `nouns` and the words of `names`."""

    def __init__(self, flags, affixes, words, nouns, names):
        self.flags, self.affixes, self.words, self.nouns, self.names = flags, affixes, words, nouns, names

    def adjective(self, word):
        return DECLINED in self.flags.get(word, "")

    def paradigm(self, word, compare=True):
        """The word's forms by its flags: declined, and compared where a
        source flags it so and `compare`; no bare superlative stem
        (umweltfreundlichst), which the list leaves out."""
        own = DECLINED + (COMPARED if compare and COMPARED in self.flags.get(word, "") else "")
        return {form for form in self.affixes.forms(word, own) if form == word or not form.endswith("st")}

    def declined(self, word):
        """Whether the list holds the word with its declined forms."""
        return self.affixes.forms(word, DECLINED) <= self.words

    def participle(self, word):
        """Whether the word is a verb's past participle, whose declension
        the verb rules decide: one in ge- or an inseparable prefix
        (gekeimt, verpfiffen), a particle verb's (see verb_participle), or
        one after an adjective of the sources (schiefgegangen,
        plattgemacht, neuaufgelegt)."""
        return participle(word) or verb_participle(word) or any(
            (participle(word[i:]) or verb_participle(word[i:])) and self.adjective(word[:i])
            for i in range(MIN_HEAD, len(word) - 4))

    def superlative_stem(self, word):
        """Whether the word is an adjective's bare superlative stem
        (nationalbewusstest, tierfreundlichst)."""
        return word.endswith("st") and any(self.adjective(word[:-n]) for n in (2, 3))

    def split(self, word):
        """(first part, last part) of a compound adjective, or None: the
        last part is the longest adjective of the sources (four letters or
        more, or -los) that the list holds declined, after a first part of
        three letters or more that is a noun of the list (whose rules
        keep names out), with or without a linking letter, or an
        adjective it holds declined that is no word of a name; no verb
        particle or inseparable prefix."""
        for i in range(MIN_HEAD, len(word) - 2):
            head, tail = word[:i], word[i:]
            if (len(tail) < MIN_TAIL and tail not in SHORT_TAILS) or not self.adjective(tail):
                continue
            if not self.declined(tail) or head in PARTICLES or head in INSEPARABLE:
                continue
            bare = [head] + [head[:-len(link)] for link in LINKS
                             if head.endswith(link) and len(head) - len(link) >= MIN_HEAD]
            if any(h in self.nouns for h in bare) or (
                    self.adjective(head) and self.declined(head) and head not in self.names):
                return head, tail
        return None

    def by_last_part(self, word):
        """The declined forms of an entry that no source has as a headword,
        by the rules in their order, as (rule, forms), or None: un- before
        an adjective of the sources the list holds declined
        (unwahrscheinlich); a -bar adjective ending in a longer one the
        list holds declined (wiederverwendbar: verwendbar); a compound
        with an adjective's ending (see split)."""
        rest = word[2:]
        if word.startswith("un") and self.adjective(rest) and self.declined(rest):
            return "un- before an adjective", {"un" + form for form in self.affixes.forms(rest, DECLINED)}
        if word.endswith("bar"):
            for i in range(2, len(word) - MIN_BAR + 1):
                if word[i:] in self.words and all(word[i:] + e in self.words for e in INFLECTIONS):
                    return "-bar ending a -bar adjective", {word + e for e in ("",) + INFLECTIONS}
            return None
        split = self.split(word) if word.endswith(ADJECTIVE_ENDINGS) else None
        if split and not verb_participle(word):
            return "compound by its last part", {split[0] + form for form in self.affixes.forms(split[1], DECLINED)}
        return None


def comparison_forms(lemma, words):
    """The comparative and superlative forms of an adjective, declined and
    bare, also with an umlaut (röter) unless the umlauted stem is an
    adjective `words` holds declined (unbeschränkt beside unbeschrankt),
    but not the lemma with -er, which is a declined positive too
    (rechtswidriger)."""
    umlauted = with_umlaut(lemma)
    stems = {lemma} | ({umlauted} if umlauted and umlauted + "e" not in words else set())
    forms = {stem + "er" + ending for stem in stems for ending in INFLECTIONS}
    forms |= {stem + degree + ending for stem in stems for degree in ("st", "est") for ending in ("",) + INFLECTIONS}
    return forms | {stem + "er" for stem in stems - {lemma}}


def absolute_by_form(lemma, words):
    """Whether an adjective belongs to the absolute class: a compound ending
    in -frei, -widrig or a colour (zuckerfrei, rechtswidrig, zitronengelb),
    un- before a past participle of the list (unerreicht, unverdünnt:
    ge-, or an inseparable prefix, or a particle and ge-; in -t or -en), or
    a present participle (trotzend, spannend), which compares only where
    it has become an adjective of its own."""
    for part in ABSOLUTE_LAST_PARTS:
        if lemma.endswith(part) and len(lemma) - len(part) >= MIN_HEAD:
            return True
    if lemma.endswith("nd") and lemma[:-1].endswith(("en", "ern", "eln")):
        return True
    rest = lemma[2:]
    if not lemma.startswith("un") or rest not in words or not rest.endswith(("t", "en")):
        return False
    return rest.startswith(INSEPARABLE) or any(rest.startswith(p + "ge") for p in SEPARABLE_PREFIXES)


class AdjectiveForms:
    """What the rules add (`added`, with `counts` of words per rule) and
    the comparison of the absolute adjectives they leave out
    (`absolute`)."""

    def __init__(self):
        self.added, self.absolute = set(), set()
        self.counts = {}

    def add(self, rule, forms):
        self.counts[rule] = self.counts.get(rule, 0) + 1
        self.added |= forms


def unreviewed_note(review, words, what):
    if words:
        print(f"{review.path}: {len(words)} {what}:\n" + lines_text(words), file=sys.stderr, end="")


def adjective_forms(adjectives, lower, headwords_review, absolute_review, named=frozenset()):
    """The forms the adjectives of the list lack, the compound adjectives
    of the sources it lacks, and the comparison of the absolute ones (see
    the module's docstring). `adjectives`: see Adjectives; `lower`: the
    lower-case entries of ngerman. An adjective of the sources that lacks
    its declined forms takes its paradigm by its own flags, but for a
    verb's past participle (see Adjectives.participle); an entry that no
    source has as a headword takes them by its last part (see
    Adjectives.by_last_part); a headword without the declension flag only
    when `headwords_review` keeps it. A lower-case headword of the sources
    with the declension flag that the list lacks is added with its
    paradigm when it splits (see Adjectives.split), is no name, no
    spelling with ß beside one with ss, no bare superlative stem, and no
    verb's participle (see Adjectives.participle; a noun may come before a
    participle, kommagetrennt, but no infinitive before the participles of
    INFINITIVE_PARTICIPLES, klebengeblieben). So is an adjective of `named` (a
    source's adjectives without flags: trans-de-en's) that no source has
    as a headword, by the same rules, declined by its last part
    (blitzsauber: sauber). An adjective of the absolute class (see absolute_by_form)
    loses its comparison unless `absolute_review` keeps it."""
    words, result = adjectives.words, AdjectiveForms()
    unreviewed = []
    for word in sorted(lower & words):
        if adjectives.adjective(word):
            if not adjectives.declined(word) and not adjectives.participle(word):
                result.add("declined by its own flags", adjectives.paradigm(word))
            continue
        if adjectives.affixes.forms(word, DECLINED) <= words or word + "e" in words:
            continue
        found = adjectives.by_last_part(word)
        if found is None:
            continue
        if word in adjectives.flags and word not in headwords_review.keep:
            if word not in headwords_review.drop:
                unreviewed.append(word)
            continue
        result.add(*found)
    unreviewed_note(headwords_review, unreviewed, "headwords without the declension flag are not reviewed and "
                                                  "stay undeclined")
    known = words | lower
    # A lemma the list holds only as another word (the colour Zitronengelb,
    # a noun) still lacks its declension.
    lacking = {w for w in set(adjectives.flags) | named if w not in lower and not {w, w + "e"} <= words}
    for lemma in sorted(adjectives.flags):
        if not adjectives.adjective(lemma) or lemma not in lacking or lemma in adjectives.names:
            continue
        if "ß" in lemma and (lemma.replace("ß", "ss") in known or lemma.replace("ß", "ss") in adjectives.flags):
            continue  # the spelling before 1996
        split = adjectives.split(lemma)
        if split and not adjectives.participle(lemma) and not adjectives.superlative_stem(lemma) and not (
                participle(split[1]) and (split[0] not in adjectives.nouns or (
                    split[1] in INFINITIVE_PARTICIPLES and split[0] in lower))):
            result.add("compound adjective of a source", adjectives.paradigm(lemma))
    for lemma in sorted((named & lacking) - set(adjectives.flags) - adjectives.names):
        split = adjectives.split(lemma)
        if split and not adjectives.participle(lemma) and not adjectives.superlative_stem(lemma) and not (
                "ß" in lemma and lemma.replace("ß", "ss") in known):
            result.add("compound adjective of trans-de-en", {split[0] + form for form in
                                                             adjectives.affixes.forms(split[1], DECLINED)})
    all_words = words | result.added
    lemmas = {w for w in (lower & words) | result.added
              if (adjectives.adjective(w) or w.startswith("un") and adjectives.adjective(w[2:])) and w + "e" in all_words and absolute_by_form(w, all_words)}
    compared = {w: comparison_forms(w, all_words) & all_words for w in lemmas}
    compared = {w: forms for w, forms in compared.items() if forms}
    stale = sorted((absolute_review.keep | set(absolute_review.drop)) - set(compared))
    if stale:
        print(f"{absolute_review.path} reviews adjectives without comparison or outside the class: " +
              " ".join(stale), file=sys.stderr)
    unreviewed_note(absolute_review, sorted(set(compared) - absolute_review.keep - set(absolute_review.drop)),
                    "adjectives of the absolute class are not reviewed and lose their comparison")
    for lemma, forms in compared.items():
        if lemma not in absolute_review.keep:
            result.absolute |= forms
            result.counts["absolute, comparison left out"] = result.counts.get("absolute, comparison left out", 0) + 1
    return result


# An adjective as trans-de-en writes it: lower-case letters only.
ADJECTIVE = re.compile(r"[a-zäöüß]+")


def trans_adjectives(lines, path):
    """The single-word adjectives of trans-de-en: the lower-case terms of a
    sub-entry tagged {adj} (blitzsauber; makellos sauber; picobello {adj}),
    none with an excluding label (old, rare, regional without [Dt.]) or in
    a sub-entry with a label of style (vulgar, pejorative, slang), nor
    named so anywhere else."""
    good, bad = set(), set()
    for number, line in enumerate(lines, 1):
        try:
            parsed = parse_line(line)
        except ValueError as error:
            raise SystemExit(f"{path}:{number}: {error}: {line!r}")
        for sub in parsed[0] if parsed else ():
            if not any("adj" in term.tags for term in sub):
                continue
            styled = any(term.labels & STYLE_LABELS for term in sub)
            for term in sub:
                if ADJECTIVE.fullmatch(term.words):
                    (bad if styled or label_excluded(term.labels) else good).add(term.words)
    return good - bad


GERMAN_ADJECTIVE_HEADWORDS = os.path.join(EXCLUSIONS, "german-adjective-headwords.txt")
GERMAN_ABSOLUTE_ADJECTIVES = os.path.join(EXCLUSIONS, "german-absolute-adjectives.txt")


def german_adjective_forms(words, lower, nouns):
    """adjective_forms of the shipping words `words` with frami's and
    de_DE's headwords and frami's affix rules, trans-de-en's adjectives
    that OpenThesaurus names too (trans-de-en alone has slips: anspruchlos,
    widerstandfähig), the names of places, people
    and companies, and the two hand reviews. The nouns are those of
    `nouns` and the sources' capitalised headwords that `words` holds
    (ngerman writes butter and rutsch in lower case too): none that an
    exclusion leaves out (unixartig)."""
    headword_nouns = {stem.lower() for entries in (frami_entries(), german_entries()) for stem, _ in entries
                      if stem[:1].isupper()}
    adjectives = Adjectives(source_adjectives(frami_entries(), german_entries()), frami_affixes(), words,
                            (nouns | headword_nouns) & words, german_names())
    return adjective_forms(adjectives, lower, Review(GERMAN_ADJECTIVE_HEADWORDS), Review(GERMAN_ABSOLUTE_ADJECTIVES),
                           trans_adjectives(lines_once(TRANS_DE_EN), TRANS_DE_EN) &
                           openthesaurus_words(openthesaurus_lines()))
