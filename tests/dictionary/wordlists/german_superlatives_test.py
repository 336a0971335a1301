"""The German superlatives with -est- that the sources lack."""

from fixture import check, finish
from wordlists.german import sources, superlatives


def declined(*words):
    return {w + e for w in words for e in ("",) + sources.INFLECTIONS}


# The ending decides: -est- after s, ß, x, z, a stressed t or d, a
# one-syllable sch and a vowel and h; -st after an unstressed ending
# (-et, -ert, -elt, -igt), -isch and a participle in -end.
for positive, want in [("hart", True), ("stolz", True), ("fix", True), ("süß", True), ("rund", True),
                       ("frisch", True), ("barsch", True), ("zäh", True), ("ambitioniert", True),
                       ("typisch", False), ("bedeutend", False), ("ausdauernd", False), ("gebildet", False),
                       ("verbittert", False), ("berüchtigt", False), ("klein", False), ("neu", False)]:
    check(f"takes -est-: {positive}", superlatives.takes_est(positive), want)

# The comparative's stem, also umlauted; not an umlauted adjective of its
# own (unbeschränkt beside unbeschrankt).
words = declined("hart", "härter", "unbeschrankt", "unbeschränkt", "unbeschränkter", "stolz")
for positive, want in [("hart", "härt"), ("unbeschrankt", None), ("unbeschränkt", "unbeschränkt"), ("stolz", None)]:
    check(f"comparison stem of {positive}", superlatives.comparison_stem(positive, words), want)

# Added beside the forms without e, only for adjectives that compare, not
# for irregular superlatives and ordinals, nor again where the list has them.
words = declined("hart", "härter", "härtst", "frisch", "frischer", "frischst", "zäh", "zäher", "zähst",
                 "stolz", "typisch", "typischer", "typischst", "bedeutend", "bedeutender", "bedeutendst",
                 "groß", "größer", "größt", "nah", "näher", "nächst", "erst", "erster", "früh", "früher", "frühest")
added = superlatives.missing_superlatives(words)
for word, want in [("härteste", True), ("härtesten", True), ("frischeste", True), ("zähestes", True),
                   ("stolzeste", False), ("typischeste", False), ("bedeutendeste", False), ("größeste", False),
                   ("näheste", False), ("ersteste", False), ("früheste", False), ("härtste", False)]:
    check(f"superlative with -est- {word}", word in added, want)

finish()
