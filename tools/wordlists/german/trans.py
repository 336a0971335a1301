"""The nouns of the German side of Debian's trans-de-en (the German-English
dictionary of TU Chemnitz) that the German list takes: single words with a
gender, in reformed spelling, of the standard German of Germany, no name,
nothing old, vulgar or pejorative; and which nouns it shows countable.

A line is `German :: English`; each side has sub-entries parted by " | ",
the German ones in the same order as the English ones; a sub-entry has
synonyms parted by "; ". A term is words with {gender} or {pl}, notes in
(parentheses), labels in [brackets] and search keys in <angle brackets>:

    Regenschirm {m}; Schirm {m} [ugs.] | Regenschirme {pl}; Schirme {pl} :: umbrella | umbrellas
"""

import re

from ..files import lines_once
from ..hunspell import hunspell_rejects
from ..letters import playable
from ..system import DE_DIC, TRANS_DE_EN
from .compounds import MIN_PART, first_part
from .frami_nouns import second_judge
from .places import compound_place


# The tags of a noun's gender, and of a plural.
GENDERS = {"m", "f", "n", "m,f", "m,n", "n,m", "f,n", "n,f", "f,m", "m,f,n", "f,n,m", "f,m,n"}
PLURAL = "pl"

# Labels of a term the list leaves out: old spellings and words (alt,
# veraltet), rare words, words only in compounds or names, trademarks,
# names of places (geogr.) and of bird species (ornith.: mostly exotic
# birds, named by ornithologists; the common ones ngerman holds).
EXCLUDED_LABELS = {
    "alt", "veraltet", "veraltend", "veraltentd", "altertümlich", "altertürmlich", "altertümelnd", "obs.", "obs",
    "frühere Bezeichnung", "früherer Ausdruck", "DDR", "selten", "rare", "in Zusammensetzungen",
    "meist in Zusammensetzungen", "in Eigennamen", "meist in Eigennamen", "tm", "geogr.", "ornith.", "poet.", "poet",
    "Sprw.",
}
# Labels of style: vulgar, pejorative, slang and jargons. Such a label
# often stands after the last synonym of a sub-entry and holds for all of
# them (Arschloch {n}; Affenarsch {m}; ... [vulg.]): it leaves out every
# noun of its sub-entry.
STYLE_LABELS = {
    "vulg.", "derb", "pej.", "oft pej.", "slang", "euphem.", "humor.", "iron.", "oft iron.", "ironisch",
    "Jugendsprache", "Kindersprache", "Soldatensprache", "Chat-Jargon", "Kletterjargon", "Jägersprache",
}
# The label of the German of Germany: a term labelled with a region is
# taken only with it too (Straßenbahn [Dt.] [Ös.]; not Tram [Schw.]).
GERMANY = "Dt."
# Labels of a region: of Austria, Switzerland, Liechtenstein, Luxembourg,
# South Tyrol, Belgium and of parts of Germany.
REGIONAL_LABELS = {
    "Ös.", "Os.", "Ö.", "Ostös.", "Westös.", "Südostös.", "Mittelös.", "Wien", "Tirol", "Vorarlberg", "Kärnten",
    "Salzburg", "Schw.", "Ostschw.", "Westschw.", "Lie.", "Lux.", "Südtirol", "Belgien", "Süddt.", "Norddt.",
    "Norddt", "Mitteldt.", "Westdt.", "Ostdt.", "Mittelwestdt.", "Nordostdt.", "Nordwestdt.", "Mittelostdt.",
    "Südwestdt.", "Ostmitteldt.", "Bayr.", "BW", "BW.", "Bw", "Sachsen", "Berlin", "Franken", "Baden", "Pfalz",
    "Württemberg", "Westfalen", "Hessen", "NRW", "Preußen", "Frankfurt", "Schwäb.", "Sächsisch", "Rheinl.",
    "Dt., Ös. veraltend",
}

# A noun as the list writes it: a capital, then lower-case letters only.
NOUN = re.compile(r"[A-ZÄÖÜ][a-zäöüß]+")


def split_outside(text, separator):
    """The parts of `text` between the separators that stand outside any
    bracket ((), [], {}, <>)."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        if text[i] in "([{<":
            depth += 1
        elif text[i] in ")]}>":
            depth = max(0, depth - 1)
        elif depth == 0 and text.startswith(separator, i):
            parts.append(text[start:i])
            i += len(separator)
            start = i
            continue
        i += 1
    parts.append(text[start:])
    return parts


class Term:
    """A term of a sub-entry: its words without notes, labels, tags and
    search keys, its tags ({m}, {pl}) and labels ([ugs.])."""

    def __init__(self, text):
        self.tags = re.findall(r"\{([^}]*)\}", text)
        self.labels = set(re.findall(r"\[([^\]]*)\]", text))
        self.words = " ".join(re.sub(r"\([^)]*\)|\[[^\]]*\]|\{[^}]*\}|<[^>]*>", " ", text).split())

    def noun(self):
        """The single-word noun (its gender or plural tag first), or None."""
        if not self.tags or not NOUN.fullmatch(self.words):
            return None
        return self.words if self.tags[0] in GENDERS or self.tags[0] == PLURAL else None

    def plural(self):
        return self.tags[:1] == [PLURAL]


def parse_line(line):
    """([German sub-entry: [Term, ...]], [English sub-entry text]) of a line
    of trans-de-en, or None for a comment or an empty line; ValueError for a
    line without " :: "."""
    if line.startswith("#") or not line.strip():
        return None
    if " :: " not in line:
        raise ValueError('no " :: " between German and English')
    german, _, english = line.partition(" :: ")
    return ([[Term(t) for t in split_outside(sub, "; ")] for sub in split_outside(german, " | ")],
            [sub.strip() for sub in split_outside(english, " | ")])


# Words English writes in lower case inside a proper name (Isle of Man,
# Cape of Good Hope, Frankfurt am Main).
NAME_CONNECTIVES = {"of", "the", "and", "on", "upon", "de", "del", "la", "le", "du", "da", "di", "von", "van", "der",
                    "am", "an", "im", "in", "y"}


def proper_name(english):
    """Whether an English sub-entry translates a proper name: each of its
    terms starts with a capital, and so does every word of it without its
    notes and labels
    (Aachen; Lake Constance; Isle of Man: a connective of NAME_CONNECTIVES
    may stay in lower case), other than the pronoun I. English capitalises
    a name inside an ordinary compound too: Easter egg, Advent calendar are
    no names."""
    terms = [t.strip() for t in split_outside(english, "; ") if t.strip()]
    if not terms or any(re.match(r"I\b", t) for t in terms):
        return False
    for term in terms:
        words = re.findall(r"[^\W\d_]+(?:'[^\W\d_]+)?", re.sub(r"\([^)]*\)|\[[^\]]*\]|\{[^}]*\}|<[^>]*>", " ", term))
        if not words or not all(w[:1].isupper() or w in NAME_CONNECTIVES for w in words):
            return False
        if not term[:1].isupper():
            return False
    return True


def label_excluded(labels):
    """Whether a term's labels leave it out: an excluded label, or a region
    without the label of Germany."""
    return bool(labels & EXCLUDED_LABELS) or (bool(labels & REGIONAL_LABELS) and GERMANY not in labels)


class TransNouns:
    """What trans-de-en says of its single-word nouns, in lower case:
    `good` the singulars that some term names without an excluding label or
    a proper name's translation; `bad` those that some term names with an
    excluding label, in a sub-entry with a label of STYLE_LABELS, or as a
    proper name (a word both good and bad is left out); `plurals` every {pl} term; `heads` the singulars whose line
    gives them a plural in its second sub-entry (Wein | Weine | Rotwein)
    -> the singulars of the rest of that line (see countable_by_head);
    `named` singular -> the plurals its line names for it (see
    named_plurals); `leading` the singulars of a line's first sub-entry."""

    def __init__(self, lines, path):
        self.good, self.bad, self.plurals, self.heads, self.named = set(), set(), set(), {}, {}
        self.leading = set()
        for number, line in enumerate(lines, 1):
            try:
                parsed = parse_line(line)
            except ValueError as error:
                raise SystemExit(f"{path}:{number}: {error}: {line!r}")
            if parsed is None:
                continue
            german, english = parsed
            aligned = len(german) == len(english)
            for index, sub in enumerate(german):
                left_out = (aligned and proper_name(english[index])) or any(t.labels & STYLE_LABELS for t in sub)
                for term in sub:
                    noun = term.noun()
                    if noun is None:
                        continue
                    if term.plural():
                        self.plurals.add(noun.lower())
                    elif left_out or label_excluded(term.labels):
                        self.bad.add(noun.lower())
                    else:
                        self.good.add(noun.lower())
            self.leading |= {t.noun().lower() for t in german[0] if t.noun() and not t.plural()}
            for singular, plural in named_plurals(german, english):
                self.named.setdefault(singular, set()).add(plural)
            head = [t.noun() for t in german[0]]
            if len(german) > 2 and head[:1] != [None] and not german[0][0].plural() and all(
                    t.plural() for t in german[1]):
                later = {t.noun().lower() for sub in german[2:] for t in sub if t.noun() and not t.plural()}
                self.heads.setdefault(head[0].lower(), set()).update(later)

    def nouns(self):
        return self.good - self.bad

    def countable_by_head(self):
        """The singulars of a line that ends in its head, a noun the line
        gives a plural (Rotwein in the line of Wein, Weine): kinds of a
        countable thing."""
        return {noun for head, later in self.heads.items() for noun in later
                if noun.endswith(head) and noun != head}


def common_prefix(a, b):
    n = 0
    while n < min(len(a), len(b)) and a[n] == b[n]:
        n += 1
    return n


def named_plurals(german, english):
    """(singular, plural) in lower case for each {pl} term of a sub-entry
    that follows a sub-entry of singulars (Urlaubstag {m} | Urlaubstage
    {pl}), paired with the singular that shares the most letters with it
    from the start: all but the last four letters or fewer of the singular
    (Feuerwehrmann: Feuerwehrleute, Feuerwehrmänner; not Blumenstrauß:
    Blumen), and three or more. No term with a label that leaves it out,
    none in a sub-entry of STYLE_LABELS or of a proper name."""
    aligned = len(german) == len(english)

    def usable(index, term):
        sub = german[index]
        return term.noun() is not None and not label_excluded(term.labels) and not (
            any(t.labels & STYLE_LABELS for t in sub) or (aligned and proper_name(english[index])))

    pairs = []
    for index in range(len(german) - 1):
        singulars = [t.noun().lower() for t in german[index] if usable(index, t) and not t.plural()]
        plurals = [t for t in german[index + 1] if t.noun() is not None]
        if not singulars or not plurals or not all(t.plural() for t in plurals):
            continue
        for term in plurals:
            if not usable(index + 1, term):
                continue
            plural = term.noun().lower()
            best = max(common_prefix(s, plural) for s in singulars)
            pairs += [(s, plural) for s in singulars
                      if common_prefix(s, plural) == best and best >= max(3, len(s) - 4)]
    return pairs


def trans_nouns():
    return TransNouns(lines_once(TRANS_DE_EN), TRANS_DE_EN)


# Endings of the inhabitants of a place and of its adjective (Aachener,
# Aachenerin): such a noun is a name's.
DEMONYM_ENDINGS = ("er", "ers", "ern", "erin", "erinnen", "ner", "nerin", "aner", "anerin")


def excluded_part(noun, excluded, words):
    """Whether a compound begins with a word of `excluded` (the whole words
    the exclusions leave out) before a word of `words`, or ends in one
    after a word of `words`, with or without a linking letter (see
    first_part: Arschbombe, Affenarsch), unless a longer word of `words`
    ends it (Friedensmarsch; Bettnische, not Bettn-ische)."""
    for i in range(3, len(noun) - 2):
        head, tail = noun[:i], noun[i:]
        if head in excluded and tail in words or tail in excluded and first_part(head, words) and not any(
                noun[j:] in words for j in range(MIN_PART, i)):
            return True
    return False


def trans_candidates(nouns, words, known, names, places, headword_kinds, excluded=frozenset()):
    """The nouns of trans-de-en (`nouns`, lower case) that the list may
    take, before hunspell has its say (see trans_additions): none that the
    German sources hold (`known`: their rules decide on those) or `words`
    holds; none that is a word of the names of places, people or companies
    (`names`), a place's inhabitant or adjective, or a compound place name
    (Nordfriesland, Panamakanal: `places`, the place words that are no word
    of the list, see compound_place), none that de_DE.dic has as a name
    (`headword_kinds`); none with a part the exclusions leave out
    (`excluded`, see excluded_part); none written with ß where trans-de-en
    or the list has it with ss (the old spelling); only those the game can
    play."""
    taken = set()
    for noun in nouns - known - words:
        if noun in names or headword_kinds.get(noun) == "name" or compound_place(noun, places) or excluded_part(
                noun, excluded, words):
            continue
        if any(noun.endswith(e) and noun[:-len(e)] in places for e in DEMONYM_ENDINGS):
            continue
        if "ß" in noun and (noun.replace("ß", "ss") in nouns or noun.replace("ß", "ss") in words):
            continue
        taken.add(noun)
    return set(playable(taken, "german"))


def trans_additions(candidates, words=frozenset()):
    """The candidates (see trans_candidates) that hunspell's de_DE accepts
    written with a capital: it refuses old spellings (Fluß, Greuel); and
    of those it refuses, the ones frami accepts that are no old spelling
    (see second_judge, with the list's `words`: Krankmeldung, Topflappen)."""
    rejected = {w.lower() for w in hunspell_rejects({w[0].upper() + w[1:] for w in candidates}, DE_DIC)}
    return candidates - rejected | second_judge(rejected, words)
