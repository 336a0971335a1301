"""frami's dictionary as a second judge of the nouns a curated source names
and de_DE refuses: de_DE's compounding takes only parts that carry its
compound flags (no Krankmeldung, Topflappen), frami has many more entries
and parts. de_DE's guard against old spellings stays: frami's word is
taken only when it is no old spelling by de_DE's evidence."""

from ..hunspell import hunspell_rejects
from ..system import DE_DIC
from .sources import frami_dic, german_entries

# The shortest word de_DE marks forbidden that a compound may end in.
MIN_FORBIDDEN = 4


def capital(word):
    return word[:1].upper() + word[1:]


def german_forbidden():
    """The headwords de_DE.dic marks forbidden (flag d: old spellings and
    misspellings, Uhrwald, Standart), in lower case."""
    return {stem.lower() for stem, flags in german_entries() if "d" in flags}


def old_spelling(word, forbidden, ss_spellings):
    """Whether a word (lower case) is an old spelling by de_DE's evidence: a
    word of `forbidden` or a compound ending in one of four letters or more
    (Industriestandart), or a word with ß whose spelling with ss
    `ss_spellings` holds (Flußufer: Flussufer; not Fußweg, there is no
    Fussweg)."""
    if word in forbidden or any(word.endswith(stem) and len(stem) >= MIN_FORBIDDEN for stem in forbidden):
        return True
    return "ß" in word and word.replace("ß", "ss") in ss_spellings


def second_judge(words, known=frozenset()):
    """The words (lower case, nouns or their forms) that frami accepts
    written with a capital (its entries, their affixes, its compounding)
    and that are no old spelling (see old_spelling: the ss spellings
    de_DE or frami accepts, or `known`, a list's words, holds)."""
    accepted = set(words) - {w.lower() for w in hunspell_rejects({capital(w) for w in words}, frami_dic())}
    with_ss = {w.replace("ß", "ss") for w in accepted if "ß" in w}
    ss_spellings = with_ss & set(known)
    unknown = with_ss - ss_spellings
    if unknown:
        refused = {w.lower() for w in hunspell_rejects({capital(w) for w in unknown}, DE_DIC)}
        refused &= {w.lower() for w in hunspell_rejects({capital(w) for w in refused}, frami_dic())}
        ss_spellings |= unknown - refused
    forbidden = german_forbidden()
    return {w for w in accepted if not old_spelling(w, forbidden, ss_spellings)}
