"""English rules: SCOWL's word files, irregular forms taken from SCOWL's
variant lists where WordNet names them as forms of listed words, plurals
checked against the other plurals of the source, words written without
their accents, variant spellings no other list backs, words of the
abbreviation lists whose forms are listed words, the forms of dropped
words, which ship only when their review keeps them, and the words of the
larger SCOWL sizes whose forms the list holds (croft: crofts), which ship
with their forms or go with them by review, and the other way round the
regular forms of the larger sizes of words the list holds (exclusion:
exclusions), which ship when their review keeps them. The words of SCOWL's size 55
ship but for those a review drops and those WordNet marks as offensive
or as slang (size_left_out); variants whose preferred spelling has a
hyphen, space or apostrophe ship as they are (joined_variants)."""

import glob
import os
import re
import sys
import unicodedata

from .files import read_lines
from .letters import playable
from .reviews import Exclusions, Review, ShortReview, hand_additions
from .system import EXCLUSIONS, SCOWL_DIR, WORDNET_DIR


WORDNET_PARTS = ("noun", "verb", "adj", "adv")
# SCOWL's lists of the variants "also generally considered acceptable".
VARIANT_CATEGORIES = ["variant_2", "british_variant_2"]

# Endings of regular inflections. A form that is a word plus one of them is
# a spelling variant of a regular form (benefitted, haloes, dryest, swopped
# of swop), not an irregular form.
REGULAR_ENDINGS = ("s", "es", "ed", "d", "ing", "er", "est", "t")
# Endings of the regular forms of a dropped word (dis: disses, dissed,
# dissing; horny: hornier).
FORM_ENDINGS = ("s", "es", "ed", "d", "ing", "er", "ers", "est", "y", "ies", "ier", "iest")
# Endings after which a plural takes -es (scotch: scotches).
SIBILANTS = ("s", "x", "z", "ch", "sh")


# SCOWL's main word lists of every region: a variant_1 spelling that none of
# them holds at any size needs WordNet or a review to back it.
MAIN_CATEGORIES = ["english", "american", "british", "british_z", "canadian", "australian"]
ALL_SIZES = 95
# SCOWL's lists of abbreviations and of hacker jargon (app, tech, max).
# The larger SCOWL sizes, whose words ship only as bases of shipped forms
# that a review keeps (croft of crofts).
LARGER_SIZES = (60, 70)
ABBREVIATION_FILES = ["english-abbreviations", "american-abbreviations", "british-abbreviations",
                      "variant_1-abbreviations", "special-hacker"]


def category_words(scowl_dir, files, max_size, min_size=0):
    """The words of the SCOWL files named `files` + ".SIZE" of sizes
    min_size to max_size."""
    words = set()
    for name in files:
        for path in glob.glob(os.path.join(scowl_dir, name + ".*")):
            size = path.rsplit(".", 1)[1]
            if size.isdigit() and min_size <= int(size) <= max_size:
                with open(path, encoding="utf-8") as f:
                    words |= set(f.read().split())
    return words


def variant_words(scowl_dir, max_size, categories=VARIANT_CATEGORIES):
    """The words of SCOWL's variant_2 categories up to max_size."""
    return category_words(scowl_dir, [c + "-words" for c in categories], max_size)


def unaccented(words):
    """The words with their accents dropped (café: cafe, naïveté: naivete);
    a word with a letter that has no plain form stays as it is."""
    result = set()
    for word in words:
        plain = "".join(c for c in unicodedata.normalize("NFD", word) if not unicodedata.combining(c))
        result.add(plain if plain.isascii() else word)
    return result


def read_parts(wordnet_dir=WORDNET_DIR):
    """word -> the parts of speech WordNet gives it (WORDNET_PARTS), for
    every word it knows, in lower case (multi-word ones with _)."""
    parts = {}
    for part in WORDNET_PARTS:
        with open(os.path.join(wordnet_dir, "index." + part), encoding="latin-1") as f:
            for line in f:
                if not line.startswith(" "):
                    parts.setdefault(line.split(" ", 1)[0].lower(), set()).add(part)
    return parts


def read_lemmas(wordnet_dir=WORDNET_DIR):
    """The words WordNet knows, in lower case (multi-word ones with _)."""
    return set(read_parts(wordnet_dir))


def unbacked_variants(variants, others, lemmas, exceptions):
    """The words of `variants` (variant_1) that no other list holds and
    that is neither a word of WordNet nor an irregular form it names nor a
    word of either plus a regular ending (symmetricly, internement; not
    jinns of jinn)."""
    known = lemmas | others
    return {w for w in variants - others if w not in lemmas and w not in exceptions and not regular_form(w, known)}


def read_usage(wordnet_dir=WORDNET_DIR):
    """word -> one set per WordNet sense of the usage domains (";u"
    pointers to a synset whose first word is the domain: slang, obscenity)
    that sense carries; a lexical pointer marks only its own word."""
    synsets = []
    for part in WORDNET_PARTS:
        with open(os.path.join(wordnet_dir, "data." + part), encoding="latin-1") as f:
            for line in f:
                if not line.startswith(" "):
                    synsets.append(line.split(" | ", 1)[0].split())
    heads = {fields[0] + fields[2][0]: fields[4].lower() for fields in synsets}
    usage = {}
    for fields in synsets:
        count = int(fields[3], 16)
        members = [fields[4 + 2 * i].split("(")[0].lower() for i in range(count)]
        at = 4 + 2 * count
        pointers = fields[at + 1:at + 1 + 4 * int(fields[at])]
        marks = [set() for _ in members]
        for i in range(0, len(pointers), 4):
            symbol, offset, part, source = pointers[i:i + 4]
            if symbol == ";u" and offset + part in heads:
                word = int(source[:2], 16)
                for n in ([word - 1] if word else range(len(members))):
                    marks[n].add(heads[offset + part])
        for member, mark in zip(members, marks):
            usage.setdefault(member, []).append(mark)
    return usage


def usage_left_out(words, usage):
    """The words of which WordNet (`usage`, read_usage) marks a sense as
    offensive (OFFENSIVE_USAGE: pecker, putz) or every sense as slang
    (SLANG_USAGE: blotto, tosh)."""
    return {w for w in words if w in usage and (any(m & set(OFFENSIVE_USAGE) for m in usage[w]) or
                                                all(m & set(SLANG_USAGE) for m in usage[w]))}


def size_left_out(new, usage, reviews, size_review):
    """The words of `new` (SCOWL's size 55 beyond the sizes taken before)
    that stay out: those WordNet marks so (usage_left_out), those
    `size_review` drops (slang and vulgar words WordNet lacks: naff, frig,
    cottaging; informal spellings: gotcha; misspellings; brand names), those
    a review of `reviews` drops (mights, pec), and the inflections of a
    base a review drops (pecs) that no review keeps."""
    dropped = set(size_review.drop)
    for review in reviews:
        dropped |= set(review.drop)
    kept = set().union(*(review.keep for review in reviews))
    forms = {f for base in dropped for f in inflections(base)} - kept
    return (usage_left_out(new, usage) | dropped | forms) & new


def joined_variants(variants, others, lemmas):
    """The words of `variants` that no main list (`others`) holds and that
    WordNet (`lemmas`) gives with a hyphen, space (_) or apostrophe (offline:
    off-line, hotline: hot line): their preferred spelling, which SCOWL's
    files leave out, can never be played."""
    joined = {re.sub("[-_']", "", w) for w in lemmas if re.search("[-_']", w)}
    return {w for w in variants - others if w in joined}


def read_exceptions(wordnet_dir=WORDNET_DIR, parts=WORDNET_PARTS):
    """WordNet's irregular forms (of the parts of speech `parts`): form ->
    the base forms it is a form of."""
    forms = {}
    for part in parts:
        with open(os.path.join(wordnet_dir, part + ".exc"), encoding="utf-8") as f:
            for line in f:
                fields = line.split()
                if len(fields) >= 2:
                    forms.setdefault(fields[0], set()).update(fields[1:])
    return forms


def read_adjective_synsets(wordnet_dir=WORDNET_DIR):
    """The words of each synset of WordNet's adjectives, in lower case."""
    synsets = []
    with open(os.path.join(wordnet_dir, "data.adj"), encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue  # the licence at the top
            fields = line.split()
            count = int(fields[3], 16)
            synsets.append({fields[4 + 2 * i].split("(")[0].lower() for i in range(count)})
    return synsets


def stems(word):
    """The stems a regular ending joins: the word, with its last letter
    doubled (dissed), with k (arcked), without a final e, with y as i."""
    result = {word, word + word[-1], word + "k"}
    if word.endswith("e"):
        result.add(word[:-1])
    if word.endswith("y"):
        result.add(word[:-1] + "i")
    return result


def regular_form(form, known):
    """Whether form is a word of `known` plus a regular ending: its last
    letter doubled (benefitted), with k (arcked), without a final e
    (curst), with y as i (wrier)."""
    for ending in REGULAR_ENDINGS:
        if form.endswith(ending):
            base = form[:-len(ending)]
            words = {base, base + "e"}
            if len(base) >= 2 and base[-1] == base[-2]:
                words.add(base[:-1])
            if base.endswith("k"):
                words.add(base[:-1])
            if base.endswith("i"):
                words.add(base[:-1] + "y")
            if any(len(word) >= 3 and word in known for word in words):
                return True
    return False


def inflections(word):
    """The regular inflections of a word: -s or -es, -ed, -ing, -er, -ers and
    -est, with a final e dropped, y as i, or the last letter doubled."""
    result = {word + "s", word + "es"}
    if word.endswith("e"):
        return result | {word + "d", word[:-1] + "ing", word + "r", word + "rs", word + "st"}
    if len(word) >= 2 and word.endswith("y") and word[-2] not in "aeiou":
        stem = word[:-1] + "i"
        return {stem + "es", word + "ing"} | {stem + e for e in ("ed", "er", "ers", "est")}
    for stem in (word, word + word[-1], word + "k"):
        result |= {stem + e for e in ("ed", "ing", "er", "ers", "est")}
    return result


def inflected(words):
    """Every regular inflection of the words (inflections)."""
    result = set()
    for word in words:
        result |= inflections(word)
    return result


def base_forms(candidates, words, exceptions=None):
    """base -> its forms, for the words of `candidates` that `words` lacks
    while holding inflections of theirs that are no inflection of a word of
    `words`, have none of their own there and that WordNet's `exceptions`
    name as no form of a word of `words` (crofts of croft; not later of
    lat, moss of mos with mosses, wharves of wharve beside wharf)."""
    of_words = inflected(words)
    found = {}
    for base in candidates - words:
        forms = {f for f in (inflections(base) & words) - of_words
                 if not inflections(f) & words and not (exceptions or {}).get(f, set()) & words}
        if forms:
            found[base] = sorted(forms)
    return found


def abbreviation_bases(candidates, words):
    """The words of three letters or more in `candidates` (the abbreviation
    and jargon lists) that `words` lacks while holding an inflection of
    theirs that is no inflection of a word of `words` and has none of its
    own there (app: apps, max: maxed; not lat: later of late, mos: moss
    with mosses)."""
    return set(base_forms({w for w in candidates if len(w) >= 3 and w.isalpha() and w.islower()}, words))


def larger_bases(larger, words, exceptions, review, log):
    """`words` with the words of SCOWL's larger sizes (`larger`) whose forms
    they hold (base_forms) that the review keeps, and their inflections
    there (decrementing of decrement), and without the forms of
    the others but for those the review keeps as words of their own (rather
    of rath); the forms of bases it neither keeps nor drops are printed."""
    found = base_forms({w for w in larger if w.isalpha() and w.islower()}, words, exceptions)
    gone, unreviewed = set(), []
    for base, forms in sorted(found.items()):
        if base in review.keep:
            continue
        left = [f for f in forms if f not in review.keep]
        if left and base not in review.drop:
            unreviewed.append(f"{base} ({' '.join(left)})")
        gone.update(left)
    if unreviewed:
        log(f"{review.path}: {len(unreviewed)} words of the larger SCOWL sizes whose forms are listed are not "
            "reviewed and left out with their forms: " + " ".join(unreviewed))
    kept = set(found) & review.keep
    return (words | kept | {f for base in kept for f in inflections(base) & larger}) - gone


def base_fault(words, review):
    """What breaks the review of the larger sizes' bases in `words`: an
    inflection of a base it drops that is neither kept by it nor an
    inflection of another word, or a word it keeps that `words` lacks; or
    None."""
    words = set(words)
    forms = {f for base in review.drop for f in inflections(base) & words} - inflected(words) - review.keep
    return review_fault(words, review, forms, "is a form of a base dropped by")


def review_fault(words, review, wrong, why):
    """The first of the words `wrong` that ship against the review, said
    with `why`, or the first word the review keeps that `words` lacks; or
    None."""
    if wrong:
        return f"{min(wrong)!r} {why} {review.path}"
    missing = sorted(review.keep - set(words))
    if missing:
        return f"{missing[0]!r} is kept by {review.path} and missing"
    return None


VOWELS = "aeiou"


def s_forms(word):
    """The plural of a noun or the third person of a verb: -s, -ies after a
    consonant and y, -es after a sibilant (also doubled after one vowel:
    quizzes, busses) and -s or -es after o."""
    if len(word) >= 2 and word.endswith("y") and word[-2] not in VOWELS:
        return {word[:-1] + "ies"}
    if word.endswith(SIBILANTS):
        doubled = {word + word[-1] + "es"} if word.endswith(("s", "z")) and word[-2:-1] in set(VOWELS) else set()
        return {word + "es"} | doubled
    return {word + "s", word + "es"} if word.endswith("o") else {word + "s"}


def vowel_stems(word):
    """The stems an ending that starts with a vowel joins: a word ending in
    one vowel and a consonant doubles it, always when it has one syllable
    (manned, not maned), either way when it has more (metaled, metalled);
    a word in c also takes k (picnicked)."""
    result = {word}
    if len(word) >= 2 and word[-1] not in VOWELS + "wxy" and word[-2] in VOWELS and word[-3:-2] not in set(VOWELS):
        single = len(re.findall(f"[{VOWELS}]+", word)) == 1
        result = {word + word[-1]} if single else {word, word + word[-1]}
    if word.endswith("c"):
        result.add(word + "k")
    return result


def vowel_endings(word, endings):
    """The word with each of `endings` (which start with a vowel): a final e
    dropped, y after a consonant as i, or on vowel_stems."""
    if word.endswith("e"):
        return {word[:-1] + e for e in endings}
    if len(word) >= 2 and word.endswith("y") and word[-2] not in VOWELS:
        return {word[:-1] + "i" + e for e in endings}
    return {stem + e for stem in vowel_stems(word) for e in endings}


def part_inflections(word, part):
    """The regular inflections of `word` as the WordNet part of speech
    `part`: the plural of a noun, the -s, -ed and -ing of a verb (dying
    of die, ageing and agreeing beside a dropped e), the -er and -est of an
    adjective; none of an adverb."""
    if part == "noun":
        return s_forms(word)
    if part == "verb":
        ing = {word + "ing"} if word.endswith("y") else vowel_endings(word, ("ing",))
        if word.endswith("ie"):
            ing = {word[:-2] + "ying"}
        elif word.endswith(("ee", "ye", "oe", "ge")):
            ing.add(word + "ing")
        return s_forms(word) | vowel_endings(word, ("ed",)) | ing
    if part == "adj":
        return vowel_endings(word, ("er", "est"))
    return set()


# The kinds of regular inflection by the WordNet part of speech of the base.
INFLECTION_KINDS = {"noun": "plural", "verb": "verb form", "adj": "comparative"}


def irregular_verbs(verb_exceptions):
    """The verbs whose past or participle WordNet's verb exceptions give as
    a word of another shape than -ed, -ing or -s (dig: dug, slay: slain)."""
    return {base for form, bases in verb_exceptions.items() if not form.endswith(("ed", "ing", "s"))
            for base in bases if base != form}


def larger_inflections(larger, words, parts, verb_exceptions):
    """form -> (kind, base) for the words of four letters or more of
    `larger` that `words` lacks and that are a regular inflection (part_inflections) of a word of `words`
    for a part of speech WordNet gives that word (`parts`), or as a verb
    when `larger` or `words` hold its -ed and -ing (curated, curating: the
    verb curate is younger than WordNet); not the -ed of
    a verb WordNet gives an irregular past (digged: dug), and a
    comparative or superlative only beside the other of its pair in
    `larger` or `words`, as only gradable adjectives have both (dottier,
    dottiest; not utterer, an agent noun)."""
    irregular = irregular_verbs(verb_exceptions)
    pool = larger - words
    every = larger | words
    found = {}
    for base in sorted(words):
        verb_forms = part_inflections(base, "verb") & every
        attested = {"verb"} if any(f.endswith("ed") for f in verb_forms) and \
            any(f.endswith("ing") for f in verb_forms) else set()
        for part in sorted(parts.get(base, set()) | attested):
            forms = part_inflections(base, part) & pool
            if part == "verb" and base in irregular:
                forms = {f for f in forms if not f.endswith("ed")}
            if part == "adj" and not any(f.endswith("est") for f in part_inflections(base, part) & every) or \
                    part == "adj" and not any(f.endswith("er") for f in part_inflections(base, part) & every):
                forms = set()
            for form in forms:
                if len(form) > 3:  # the short-word review decides the rest
                    found.setdefault(form, (INFLECTION_KINDS[part], base))
    return found


def irregular_plurals(nearest, words, noun_exceptions):
    """base -> plural for the nouns of `nearest` (SCOWL's first size past
    the list's) that `words` lacks whose irregular plural WordNet's noun
    exceptions name and `nearest` holds too (gateau: gateaux, paparazzo:
    paparazzi)."""
    return {base: form for form, bases in noun_exceptions.items() if form in nearest - words
            for base in bases if base in nearest - words and base != form}


def reviewed_inflections(larger, nearest, words, wordnet, review, log):
    """The words of SCOWL's larger sizes that the inflections review keeps
    among the regular inflections of `words` (larger_inflections) and the
    nouns of `nearest` with their irregular plurals (irregular_plurals);
    those it neither keeps nor drops are printed. `wordnet` is (parts of
    speech, {part: exceptions})."""
    parts, exceptions = wordnet
    pairs = irregular_plurals(nearest, words, exceptions["noun"])
    paired = set(pairs) | set(pairs.values())
    found = larger_inflections(larger, words | (paired & review.keep), parts, exceptions["verb"])
    candidates = set(found) | paired
    unreviewed = sorted(candidates - review.keep - set(review.drop))
    if unreviewed:
        log(f"{review.path}: {len(unreviewed)} inflections of the larger SCOWL sizes are not reviewed and left out: " +
            " ".join(unreviewed))
    return candidates & review.keep


def inflection_fault(words, review):
    """What breaks the inflections review in `words`: a word it drops that
    ships, or a word it keeps that is missing; or None."""
    return review_fault(words, review, set(words) & set(review.drop), "is dropped by")


def irregular_forms(variants, words, exceptions, adjective_synsets):
    """The words of `variants` that are irregular forms of `words`: WordNet
    names them as forms of a word of `words` (mown: mow, foci: focus) and
    they are no regular form of it or of another spelling the lists hold;
    or, for participles in -n (shorn), WordNet gives them as an adjective
    beside a word of `words` in -ed (sheared)."""
    known = words | variants
    added = set()
    for form in variants - words:
        if exceptions.get(form, set()) & words and not regular_form(form, known):
            added.add(form)
    for synset in adjective_synsets:
        for form in synset & variants - words:
            if form.endswith("n") and any(w != form and w.endswith("ed") and w in words for w in synset):
                added.add(form)
    return added


def bad_plurals(words):
    """Plurals in -s of a word in s, x, z, ch or sh whose plural in -es the
    words hold too (scotchs: scotches), unless that -es form is the plural
    of a word in -e (psychs: psyches of psyche) or the -s form has forms of
    its own (buss: busses)."""
    bad = set()
    for word in words:
        base = word[:-1]
        if word.endswith("s") and base.endswith(SIBILANTS) and base in words and base + "es" in words and \
                base + "e" not in words and not any(word + e in words for e in ("es", "ed", "ing")):
            bad.add(word)
    return bad


def forms_of(dropped, words, exceptions=None):
    """The words of four letters or more (the short-word review decides the
    rest) that are a dropped word plus a regular ending, or that WordNet's
    exceptions name as its form (shat of shit): its forms, or other words of
    that shape (hoses of hos), for review."""
    forms = {stem + ending for base in dropped for stem in stems(base) for ending in FORM_ENDINGS}
    forms |= {form for form, bases in (exceptions or {}).items() if bases & dropped}
    return {form for form in forms & words if len(form) > 3}


def unreviewed_form(words, dropped, review):
    """The first word that the forms review drops or that is a dropped word
    plus a regular ending and no keep of the review, or None."""
    words = set(words)
    forms = forms_of(dropped, words) | (words & set(review.drop))
    return next((w for w in sorted(forms) if w not in review.keep), None)


def source_words(words, variants, exceptions, adjective_synsets, dropped, left_out, review, log,
                 abbreviations=frozenset(), kept=frozenset(), larger=frozenset(), bases_review=None,
                 inflections_review=None, nearest=frozenset(), wordnet=None):
    """The English source words with the irregular forms of the variant
    lists and the abbreviation-list words whose forms are words (apps:
    app) that `kept` or the review keeps, without the bad plurals and the
    forms of dropped words that the forms review does not keep (unreviewed
    ones are printed); words that left_out(word) leaves out anyway need no
    review. An abbreviation-list word that is not kept is a dropped word.
    With `bases_review`, the words of SCOWL's larger sizes `larger` whose
    forms ship are decided by it (larger_bases); with `inflections_review`
    too, their regular inflections of the words that ship (neither left
    out nor dropped) and the nouns of `nearest` with their irregular
    plurals (reviewed_inflections), but for unkept forms of dropped words."""
    words = set(words)
    added = irregular_forms(variants, words, exceptions, adjective_synsets)
    plurals = bad_plurals(words)
    words = (words | added) - plurals
    bases = abbreviation_bases(abbreviations, words)
    keep = {w for w in bases if w in kept or w in review.keep}
    unreviewed = sorted(bases - keep - dropped)
    if unreviewed:
        log(f"english: {len(unreviewed)} words of the abbreviation lists whose forms are listed are not reviewed and "
            "left out with their forms: " + " ".join(unreviewed))
    words |= keep
    dropped = dropped | (bases - keep)
    forms = forms_of(dropped, {w for w in words if not left_out(w)}, exceptions)
    unreviewed = sorted(f for f in forms if f not in review.keep and f not in review.drop)
    if unreviewed:
        log(f"{review.path}: {len(unreviewed)} forms of dropped words are not reviewed and left out: " +
            " ".join(unreviewed))
    log(f"english: {len(added)} irregular forms added, {len(plurals)} bad plurals left out: " +
        " ".join(sorted(plurals)))
    words -= {f for f in forms if f not in review.keep}
    if bases_review is None:
        return words
    shipping = larger_bases(larger - words, {w for w in words if not left_out(w)}, exceptions, bases_review, log)
    words = {w for w in words if w in shipping or left_out(w)} | shipping
    if inflections_review is None:
        return words
    bases = {w for w in words if not left_out(w) and w not in dropped}
    added = reviewed_inflections(larger - words, nearest, bases, wordnet, inflections_review, log)
    return words | {w for w in added if w in review.keep or w not in forms_of(dropped, added)}


SCOWL_CATEGORIES = ["english", "american", "british", "variant_1"]
SCOWL_MAX_SIZE = 55
# The sizes the list took before size 55; the words of the sizes above it
# pass size_left_out.
SCOWL_REVIEWED_SIZE = 50
# WordNet's usage domains: a word with a sense in one of OFFENSIVE_USAGE,
# or with every sense in SLANG_USAGE, stays out of size 55.
OFFENSIVE_USAGE = ("obscenity", "ethnic_slur", "disparagement")
SLANG_USAGE = ("slang",)


def english_sources():
    files = []
    for category in SCOWL_CATEGORIES:
        for path in sorted(glob.glob(os.path.join(SCOWL_DIR, category + "-words.*"))):
            size = path.rsplit(".", 1)[1]
            if size.isdigit() and int(size) <= SCOWL_MAX_SIZE:
                files.append(path)
    if not files:
        sys.exit("no SCOWL word files under " + SCOWL_DIR)
    return files


def english_words():
    words = []
    for path in english_sources():
        words += read_lines(path)
    return words


ENGLISH_FORMS_REVIEW = os.path.join(EXCLUSIONS, "english-forms-review.txt")
ENGLISH_VARIANTS_REVIEW = os.path.join(EXCLUSIONS, "english-variants-review.txt")
ENGLISH_BASES_REVIEW = os.path.join(EXCLUSIONS, "english-bases-review.txt")
ENGLISH_INFLECTIONS_REVIEW = os.path.join(EXCLUSIONS, "english-inflections-review.txt")
ENGLISH_ADDED = os.path.join(EXCLUSIONS, "english-added.txt")
ENGLISH_SIZE_REVIEW = os.path.join(EXCLUSIONS, "english-size55-review.txt")


def english_dropped():
    """The English words the short-word review, the forms review or the
    exclusion file drops."""
    return (set(ShortReview("english").drop) | set(Review(ENGLISH_FORMS_REVIEW).drop) |
            Exclusions("english", forms=set()).whole_words())


def english_variant_words(words, exceptions, log):
    """english_words() (with its accents dropped) without the variant_1
    spellings that the variants review drops and those that nothing backs
    and the review does not keep, with the variant_1 and variant_2
    spellings of joined_variants."""
    review = Review(ENGLISH_VARIANTS_REVIEW)
    variants = unaccented(
        category_words(SCOWL_DIR, ["variant_1-words"], SCOWL_MAX_SIZE))
    others = unaccented(category_words(
        SCOWL_DIR, [c + "-words" for c in MAIN_CATEGORIES], ALL_SIZES))
    lemmas = read_lemmas()
    joined = joined_variants(variants | unaccented(variant_words(SCOWL_DIR, SCOWL_MAX_SIZE, ["variant_2"])),
                             others, lemmas)
    words = set(words) | joined
    unbacked = unbacked_variants(variants, others, lemmas, exceptions) - joined
    excluded, dropped = Exclusions("english", forms=set()), english_dropped()
    unreviewed = sorted(w for w in unbacked if w not in review.keep and w not in review.drop and w not in dropped and
                        playable([w], "english", excluded))
    if unreviewed:
        log(f"{review.path}: {len(unreviewed)} variant spellings are not reviewed and left out: " + " ".join(unreviewed))
    return {w for w in words if w not in review.drop and (w not in unbacked or w in review.keep)}


def english_source_words():
    """english_words() without accents, unbacked variant spellings, bad
    plurals and unreviewed forms of dropped words, with the irregular forms
    of SCOWL's variant lists and the reviewed words of its abbreviation
    lists and larger sizes, and the words added by hand."""
    log = lambda message: print(message, file=sys.stderr)
    exceptions = read_exceptions()
    words = english_variant_words(unaccented(english_words()), exceptions, log)
    new = words - unaccented(category_words(SCOWL_DIR, [c + "-words" for c in SCOWL_CATEGORIES], SCOWL_REVIEWED_SIZE))
    left = size_left_out(new, read_usage(), [Review(ENGLISH_BASES_REVIEW), Review(ENGLISH_INFLECTIONS_REVIEW)],
                         Review(ENGLISH_SIZE_REVIEW))
    log(f"english: {len(new)} words of SCOWL's size {SCOWL_MAX_SIZE} and joined variants, {len(left)} left out: " +
        " ".join(sorted(left)))
    words -= left
    smallest, largest = LARGER_SIZES
    larger = {size: unaccented(category_words(
        SCOWL_DIR, [c + "-words" for c in SCOWL_CATEGORIES], size, smallest)) for size in (smallest, largest)}
    wordnet = (read_parts(),
               {part: read_exceptions(parts=(part,)) for part in ("noun", "verb")})
    found = source_words(
        words, variant_words(SCOWL_DIR, SCOWL_MAX_SIZE),
        exceptions, read_adjective_synsets(), english_dropped(),
        Exclusions("english", forms=set()).matches, Review(ENGLISH_FORMS_REVIEW), log,
        category_words(SCOWL_DIR, ABBREVIATION_FILES, SCOWL_REVIEWED_SIZE),
        ShortReview("english").keep, larger[largest], Review(ENGLISH_BASES_REVIEW),
        Review(ENGLISH_INFLECTIONS_REVIEW), larger[smallest], wordnet)
    return found | hand_additions(ENGLISH_ADDED, found)
