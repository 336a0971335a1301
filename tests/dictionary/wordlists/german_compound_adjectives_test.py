"""The German adjectives in all their forms: declined forms the list
lacks, the compound adjectives of the sources, and no comparison for the
absolute ones."""

import contextlib
import io

from fixture import check, finish, write
from wordlists.german import compound_adjectives as ca
from wordlists.hunspell import Affixes
from wordlists.reviews import Review

ENDINGS = ("e", "en", "er", "es", "em")
# igerman98's flags, cut down: A declines, C compares (-er, -st), U gives un-.
AFFIXES = Affixes(write("adj.aff", "SET UTF-8\nSFX A Y 5\n" + "".join(f"SFX A 0 {e} .\n" for e in ENDINGS) +
                        "SFX C Y 12\n" + "".join(f"SFX C 0 er{e} .\n" for e in ("",) + ENDINGS) +
                        "".join(f"SFX C 0 st{e} .\n" for e in ("",) + ENDINGS) + "PFX U Y 1\nPFX U 0 un .\n"))


def declined(*words):
    return {w + e for w in words for e in ("",) + ENDINGS}


FLAGS = {"freundlich": "ACU", "umweltfreundlich": "AC", "weich": "AC", "butterweich": "A", "frei": "AC",
         "zuckerfrei": "A", "jederzeit": "", "erreicht": "A", "unerreicht": "AC", "widrig": "AC",
         "rechtswidrig": "AC", "bekannt": "ACU", "los": "AC", "ersatzlos": "", "fest": "AC", "dingfest": "",
         "gesponnen": "A", "eingesponnen": "A", "platt": "AC", "gemacht": "A", "plattgemacht": "A",
         "tierfreundlichst": "A", "berlinfreundlich": "A", "wahrscheinlich": "ACU", "fußfrei": "A",
         "fussfrei": "A", "eingeschüchtert": "A", "eben": "A", "schieben": "", "tierfreundlich": "AC",
         "geblieben": "A", "klebengeblieben": "A", "getrennt": "A", "kommagetrennt": "A"}
WORDS = declined("freundlich", "weich", "frei", "erreicht", "widrig", "rechtswidrig", "bekannt", "unbekannt",
                 "los", "fest", "gesponnen", "platt", "gemacht", "wahrscheinlich", "verwendbar", "eben",
                 "fussfrei", "tier", "geblieben", "getrennt") | {"kleben", "komma",
    "umweltfreundlich", "jederzeit", "unerreicht", "unerreichteste", "unerreichter", "rechtswidrigerem",
    "rechtswidrigste", "unbekanntere", "ersatzlos", "dingfest", "unwahrscheinlich", "wiederverwendbar",
    "eingeschüchtert", "schieben", "umwelt", "butter", "zucker", "ersatz", "ding", "schi", "fuß"}
LOWER = {"umweltfreundlich", "jederzeit", "unerreicht", "rechtswidrig", "unbekannt", "ersatzlos", "dingfest",
         "unwahrscheinlich", "wiederverwendbar", "eingeschüchtert", "schieben", "kleben"}
NOUNS = {"umwelt", "butter", "zucker", "ersatz", "ding", "schi", "fuß", "tier", "kleben", "komma"}
headwords = Review(write("headwords.txt", "ersatzlos\tkeep\n"))
absolute = Review(write("absolute.txt", "unbekannt\tkeep\n"))
log = io.StringIO()
with contextlib.redirect_stderr(log):
    result = ca.adjective_forms(ca.Adjectives(FLAGS, AFFIXES, WORDS, NOUNS, {"berlin"}), LOWER, headwords, absolute)

# Declined by the word's own flags, by un- before an adjective, by a longer
# -bar adjective, by a reviewed headword; compared only where the word's
# own entry has C, and never as a bare superlative stem. Adverbs,
# predicative words, particle verbs' participles and verb forms whose end
# looks like an adjective (schi-eben) take nothing.
for word, want in [("umweltfreundliche", True), ("umweltfreundlicheren", True), ("umweltfreundlichst", False),
                   ("unwahrscheinliche", True), ("wiederverwendbarem", True), ("ersatzlose", True),
                   ("jederzeite", False), ("dingfeste", False), ("eingeschüchterte", False), ("schiebene", False),
                   # Compound adjectives of a source the list lacks, with their paradigm.
                   ("butterweich", True), ("butterweiche", True), ("butterweicher", True), ("zuckerfreien", True),
                   ("tierfreundlich", True), ("tierfreundlichere", True),
                   # A noun before a participle; a particle's, an adjective's or an
                   # infinitive's participle, a bare superlative, a name as first part, ß
                   # where the list writes ss.
                   ("kommagetrennte", True), ("klebengeblieben", False),
                   ("eingesponnen", False), ("plattgemacht", False), ("tierfreundlichst", False),
                   ("berlinfreundliche", False), ("fußfreie", False)]:
    check(f"added {word}", word in result.added, want)

# An absolute adjective loses its comparison, not its declined positive;
# the review keeps the comparison of one that compares.
for word, want in [("unerreichteste", True), ("rechtswidrigerem", True), ("rechtswidrigste", True),
                   ("rechtswidriger", False), ("unerreichter", False), ("unbekanntere", False)]:
    check(f"absolute comparison {word}", word in result.absolute, want)

# The headword without the declension flag that the review does not name
# is shown and stays bare; so is the unreviewed absolute adjective.
check("unreviewed", log.getvalue(),
      f"{headwords.path}: 1 headwords without the declension flag are not reviewed and stay undeclined:\n"
      "dingfest\n"
      f"{absolute.path}: 2 adjectives of the absolute class are not reviewed and lose their comparison:\n"
      "rechtswidrig\nunerreicht\n")

# trans-de-en's adjectives: the lower-case terms of a sub-entry tagged {adj},
# none with an excluding label or in a sub-entry of a style label.
lines = ["# comment", "sauber; rein {adj} | blitzsauber; makellos sauber; picobello {adj} :: clean | spotless",
         "Sauberkeit {f} :: cleanliness", "affengeil; saugeil {adj} [slang] :: awesome",
         "fesch {adj} [Ös.] | schick {adj} :: smart | chic", "knallgeil {adj} :: great", "knallgeil {adj} [vulg.] :: x"]
check("trans-de-en adjectives", sorted(ca.trans_adjectives(lines, "trans.txt")),
      ["blitzsauber", "picobello", "rein", "sauber", "schick"])
# One that no source flags is declined by its last part; not a name's, nor a
# word the list or a source already has.
with contextlib.redirect_stderr(io.StringIO()):
    named = ca.adjective_forms(ca.Adjectives(dict(FLAGS, sauber="AC"), AFFIXES, WORDS | declined("sauber") | {"blitz"},
                                             NOUNS | {"blitz"}, {"berlin"}), LOWER, headwords, absolute,
                               named={"blitzsauber", "berlinsauber", "butterweich"})
for word, want in [("blitzsauber", True), ("blitzsauberen", True), ("berlinsaubere", False)]:
    check(f"named {word}", word in named.added, want)
check("named counts", named.counts.get("compound adjective of trans-de-en"), 1)

# A source's compound adjective that the list holds only as another word
# (the colour noun Zitronengelb, written lower case) still takes its
# declension; one the list already declines adds nothing.
with contextlib.redirect_stderr(io.StringIO()):
    noun_too = ca.adjective_forms(ca.Adjectives(FLAGS, AFFIXES, WORDS | {"butterweich", "zuckerfrei", "zuckerfreie"},
                                                NOUNS, {"berlin"}), LOWER, headwords, absolute)
for word, want in [("butterweiche", True), ("butterweichem", True), ("zuckerfreien", False)]:
    check(f"held as a noun {word}", word in noun_too.added, want)

# A particle verb's participle: particles, then ge- or an inseparable prefix.
for word, want in [("eingeschüchtert", True), ("davongeschlichen", True), ("weiterbestanden", True),
                   ("zusammengeklappt", True), ("umweltfreundlich", False), ("gebührenbefreit", False),
                   ("angenehm", False), ("unterirdisch", False)]:
    check(f"verb participle {word}", ca.verb_participle(word), want)

# The absolute class by form: a compound in -frei, -widrig or a colour,
# un- before a past participle of the list, and a present participle; not
# the last parts alone, nor a word in -nd of no verb.
for word, want in [("zuckerfrei", True), ("frei", False), ("rechtswidrig", True), ("zitronengelb", True),
                   ("gelb", False), ("unerreicht", True), ("unfreundlich", False), ("uneingeschränkt", True),
                   ("trotzend", True), ("zögernd", True), ("lächelnd", True), ("rund", False), ("gesund", False)]:
    check(f"absolute by form {word}", ca.absolute_by_form(word, {"erreicht", "eingeschränkt", "freundlich"}), want)

# Comparison forms: umlauted too (knallröter), unless the umlauted stem is an
# adjective of its own (unbeschränkt beside unbeschrankt); never the lemma
# with -er, the declined positive.
forms = ca.comparison_forms("knallrot", set())
check("comparison knallrot", ("knallröter" in forms, "knallrotere" in forms, "knallroter" in forms),
      (True, True, False))
check("comparison unbeschrankt", "unbeschränkter" in ca.comparison_forms("unbeschrankt", {"unbeschränkte"}), False)

finish()
