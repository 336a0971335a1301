"""Plurals of German nouns no paradigm gives: those trans-de-en names, and
those a compound takes from its last part."""

from fixture import check, finish, paradigm
from wordlists.german import noun_plurals
from wordlists.german.paradigms import read_noun_paradigms

for plural, want in [("urlaubstage", "urlaubstagen"), ("feuerwehrleute", "feuerwehrleuten"),
                     ("einzelkinder", "einzelkindern"), ("kassenbons", "kassenbons"), ("patronen", "patronen"),
                     ("lexika", "lexika")]:
    check(f"dative of {plural}", noun_plurals.plural_dative(plural), want)

# A named plural is taken for a singular of the list only.
check("named plural forms", noun_plurals.named_plural_forms(
    {"urlaubstag": {"urlaubstage"}, "kassenbon": {"kassenbons"}, "fehlbon": {"fehlbons"}},
    {"urlaubstag", "kassenbon", "urlaubstage"}), {"urlaubstagen", "kassenbons"})

paradigms = read_noun_paradigms([
    paradigm("patrone", "patrone patrone patrone patrone", "patronen patronen patronen patronen"),
    paradigm("licht", "licht lichts lichte licht", "lichter lichter lichtern lichter"),
    paradigm("tag", "tag tags tage tag", "tags tags tags tage"),
    paradigm("bank", "bank bank bank bank", "bänke bänke bänken bänke"),
    paradigm("kind", "kind kinds kinde kind", "kinder kinder kindern kinder"),
    paradigm("wurst", "wurst wurst wurst wurst", "würste würste würsten würste")], "paradigms.txt")
words = {"patronen", "lichter", "tage", "tags", "bänke", "kinder"}
review = noun_plurals.CompoundPlurals([
    "# comment", "sonnenlicht\tnone", "*licht\tnone", "rücklicht\tcounted", "tag\tplural\ttage", "*kind\tcounted"],
    "review.txt", counted={"patrone", "licht", "bank", "wurst"})
# A countable last part gives its regular plural that the list holds; the
# review's masses take none, its spared compound does; a mixed paradigm
# gives the review's plural; a last part of two readings none; a last part
# trans-de-en does not show countable none unless the review counts it.
for word, head, tail, two, want in [
        ("druckerpatrone", "drucker", "patrone", set(), {"druckerpatronen"}),
        ("sonnenlicht", "sonnen", "licht", set(), set()),
        ("tageslicht", "tages", "licht", set(), set()),
        ("rücklicht", "rück", "licht", set(), {"rücklichter", "rücklichtern"}),
        ("hochzeitstag", "hochzeits", "tag", set(), {"hochzeitstage", "hochzeitstagen"}),
        ("sitzbank", "sitz", "bank", {"bank"}, set()),
        ("einzelkind", "einzel", "kind", set(), {"einzelkinder", "einzelkindern"}),
        ("leberwurst", "leber", "wurst", set(), set())]:
    check(f"compound plural {word}", review.forms(word, head, tail, paradigms[tail], words, two), want)
check("compound plural without a review", noun_plurals.CompoundPlurals([], "review.txt").forms(
    "druckerpatrone", "drucker", "patrone", paradigms["patrone"], words, set()), set())

for line in ["*rücklicht\tcounted\textra", "tag\tplural", "*tag\tplural\ttage", "Licht\tnone", "licht"]:
    try:
        noun_plurals.CompoundPlurals([line], "review.txt")
        check(f"bad line {line!r}", "read", "refused")
    except SystemExit as error:
        check(f"bad line {line!r}", str(error).startswith("review.txt:1: expected"), True)

# trans-de-en shows a last part countable when it names a plural for two
# in three or more of the compounds of it that lead a line, five or more.
leading = {"druckerpatrone", "tintenpatrone", "gaspatrone", "füllerpatrone", "gelpatrone", "sonnenlicht",
           "mondlicht", "rücklicht", "blaulicht", "tageslicht", "kinderwurst"}
named = {"druckerpatrone": {}, "tintenpatrone": {}, "gaspatrone": {}, "füllerpatrone": {}, "rücklicht": {},
         "kinderwurst": {}}
check("counted last parts", noun_plurals.counted_last_parts(
    leading, named, paradigms, {"drucker", "tinte", "gas", "füller", "gel", "sonne", "mond", "rück", "blau",
                                "tag", "kind"}), {"patrone"})

finish()
