"""The German bare stems (superlatives, zu-participles) and the un-
participles of separable verbs."""

import contextlib
import io

from fixture import check, finish, patched, write
from wordlists.german import adjectives, sources


def declined(*words):
    return {w + e for w in words for e in ("",) + sources.INFLECTIONS}


# German bare stems: a superlative stem in -st or -est of an adjective of
# the list, declined like one (also after an umlaut, a dropped e or a
# doubled consonant, and irregular or prefixed ones), and a zu-participle
# whose zu follows a verb prefix; verb forms, participles and verbs holding
# zu themselves are no bare stems.
words = declined("katholisch", "katholischst", "eng", "engst", "lang", "längst", "flexibl", "flexibelst", "fitt",
                 "fittest", "genau", "genauest", "best", "allerbest", "alt", "ältest", "zweitältest", "heil",
                 "heilst", "gelöst", "trist", "anzufassend", "hinzukommend", "zuschauend", "unzureichend",
                 "anfassend", "hineinzulesend") | {"fit", "flexibel", "heilt", "hinkommend", "hinzukommt", "schauend",
                                                   "reichend", "hineinzulesen", "hinzukommen"}
superlatives = adjectives.superlative_stems(words)
participles = adjectives.zu_participles(words)
for word, want in [("katholischst", True), ("engst", True), ("längst", True), ("flexibelst", True),
                   ("fittest", True), ("genauest", True), ("allerbest", True), ("zweitältest", True),
                   ("heilst", False), ("gelöst", False), ("trist", False), ("katholische", False)]:
    check(f"superlative stem {word}", word in superlatives, want)
# A ge-participle (gemeint of meinen) shows no verb gemeinen beside the
# adjective gemein unless that verb has a preterite too.
for extra, want in [(set(), True), ({"gemeintest"}, False)]:
    check(f"superlative stem gemeinst beside {sorted(extra)}",
          "gemeinst" in adjectives.superlative_stems(declined("gemein", "gemeinst") | {"gemeint", "meinen"} | extra),
          want)
# A second person in -est beside a third in -t (schickest: schickt) is a
# verb form, unless that -t form is an adjective (lauest: laut).
est = declined("schick", "schickest", "lau", "lauest", "laut") | {"schickt"}
for word, want in [("schickest", False), ("lauest", True)]:
    check(f"superlative stem {word} beside a -t form", word in adjectives.superlative_stems(est), want)
for word, want in [("anzufassend", True), ("hineinzulesend", True), ("hinzukommend", False), ("zuschauend", False),
                   ("unzureichend", False), ("anfassend", False)]:
    check(f"zu-participle {word}", word in participles, want)

# The bare zu-participles of verbs in -ern and -eln (abzusichernd); a verb
# holding zu itself (zusichernd: zusichert) is none.
words = declined("abzusichernd", "einzubürgernd", "zusichernd", "absichernd") | {
    "absichern", "einbürgern", "zusichert", "einbürgernd"}
participles = adjectives.zu_participles(words)
for word, want in [("abzusichernd", True), ("einzubürgernd", True), ("zusichernd", False), ("absichernd", False)]:
    check(f"zu-participle {word}", word in participles, want)

# An un- participle of a separable verb (un, prefix, ge-) ships when
# OpenThesaurus holds it or the review keeps it; a drop, or no line at all,
# takes its declined and compared forms along. Inseparable prefixes (ver-,
# ent-) and participles without a prefix are no such forms.
words = declined("eingeflossen", "uneingeflossen", "eingesunken", "uneingesunken", "eingesunkener",
                 "uneingesunkener", "aufgeräumt", "unaufgeräumt", "eingeweiht", "uneingeweiht", "angebracht",
                 "unangebracht", "angebrachter", "unangebrachter", "geliebt", "ungeliebt", "verheiratet",
                 "unverheiratet", "entgeltlich", "unentgeltlich", "angenehm")
lemmas = adjectives.un_participles(words)
check("un- participle lemmas", sorted(lemmas), ["unangebracht", "unaufgeräumt", "uneingeflossen", "uneingesunken",
                                                 "uneingeweiht"])
thesaurus = write("thesaurus.txt", "# comment\nunordentlich;unaufgeräumt\nunangebracht;fehl am Platz\n")
review = write("un.txt", "uneingeweiht\tkeep\nuneingeflossen\tdrop\tintransitive\n")
log = io.StringIO()
with patched(sources, "OPENTHESAURUS", thesaurus), patched(adjectives, "GERMAN_UN_PARTICIPLES", review), \
        contextlib.redirect_stderr(log):
    dropped = adjectives.german_un_participles(words)
check("un- participles dropped", sorted(dropped), sorted(declined("uneingeflossen", "uneingesunken",
                                                                  "uneingesunkener")))
# The unreviewed one is named with the review (tools/exclusions/ drops it).
check("un- participles unreviewed", log.getvalue(),
      f"{review}: 1 un- participles are not reviewed and left out:\nuneingesunken\n")

finish()
