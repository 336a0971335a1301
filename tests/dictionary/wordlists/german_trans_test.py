"""The German nouns of trans-de-en: reading its lines, the labels and names
that leave a noun out, and the filter before hunspell."""

from fixture import check, finish
from wordlists.german import trans

# One line of each kind: a noun with its plural, an old spelling beside the
# new, regional synonyms (Bim also unlabelled in a later line: left out), a
# vulgar label after the last synonym, a field of geography, a proper name
# by its English side, a multi-word term, a line of a noun and its kinds, a
# rare word, a bird species.
LINES = [
    "# Version :: devel 2023-01-30",
    "Zahnbürste {f} | Zahnbürsten {pl} :: toothbrush | toothbrushes",
    "Abrissbirne {f}; Abrißbirne {f} [alt] :: wrecking ball",
    "Straßenbahn {f} [Dt.] [Ös.]; Tram {n} [Schw.]; Bim {f} [Ostös.] [ugs.] | Straßenbahnen {pl} :: tram | trams",
    "Arschloch {n}; Affenarsch {m}; Scheißkerl {m} [vulg.] | Arschlöcher {pl} :: arsehole | arseholes",
    "Rheinebene {f} [geogr.] :: Rhine plain",
    "Allgäu {n} (Region) :: Allgäu (region)",
    "elektrische Zahnbürste {f}; Elektrozahnbürste {f} :: electric toothbrush",
    "Wein {m} [cook.] | Weine {pl} | Rotwein {m}; Roter {m} [ugs.] | Weinglas {n} :: wine | wines | red wine | wine glass",
    "Kopfweh {n} [selten] :: headache",
    "Rotkopfente {f} [ornith.] :: redhead",
    "Bim {f} :: tram bell",
]
nouns = trans.TransNouns(LINES, "de-en")
check("nouns", nouns.nouns(), {"zahnbürste", "abrissbirne", "straßenbahn", "elektrozahnbürste", "wein", "rotwein",
                               "roter", "weinglas"})
check("plurals", nouns.plurals, {"zahnbürsten", "straßenbahnen", "weine", "arschlöcher"})
# Rotwein ends in Wein, the head of its line; Weinglas does not.
check("kinds of a countable noun", nouns.countable_by_head(), {"rotwein"})

# A term's parts: notes, labels, tags and search keys apart from its words.
term = trans.Term("Aalmolch {m} (zoologisch) [zool.] <Aalmolche>")
check("term", (term.words, term.tags, term.labels, term.noun()), ("Aalmolch", ["m"], {"zool."}, "Aalmolch"))
check("separators inside brackets", trans.split_outside("A {n} [/ | x /]; B {m} | C {f}", " | "),
      ["A {n} [/ | x /]; B {m}", "C {f}"])

try:
    trans.TransNouns(["# Version :: devel", "Zahnbürste {f}"], "de-en")
    check("line without ' :: '", "read", "refused")
except SystemExit as error:
    check("line without ' :: '", str(error), "de-en:2: no \" :: \" between German and English: 'Zahnbürste {f}'")

# The filter before hunspell: a word the list or a source holds, a name, a
# place's inhabitant, a compound place, a name to de_DE, a compound of an
# excluded word (not Bettnische, where Nische ends it), ß beside ss, a word
# too long to play.
words = {"affe", "haus", "nord", "tür", "bett", "nische"}
got = trans.trans_candidates(
    {"haustür", "bettnische", "goethe", "aachener", "nordfriesland", "affenarsch", "abrissbirne", "abrißbirne",
     "sammelband", "haus", "kaiserin", "adlerquerwasserstrassenbau"},
    words, known={"sammelband"}, names={"goethe"}, places={"aachen", "friesland"},
    headword_kinds={"kaiserin": "name"}, excluded={"arsch", "ische"})
check("candidates", got, {"haustür", "bettnische", "abrissbirne"})

# A proper name is capitalised in every word of its English (a connective
# may stay lower case); English capitalises names inside ordinary
# compounds too.
for english, want in [("Aachen", True), ("Lake Constance", True), ("Isle of Man", True), ("Eel (on a menu)", True),
                      ("Easter egg", False), ("Advent calendar", False), ("(Assorted) Cold Meat Platter", False),
                      ("Easter eggs; Easter Eggs", False), ("I beam", False), ("", False)]:
    check(f"proper name {english!r}", trans.proper_name(english), want)
check("Easter egg kept", trans.TransNouns(["Osterei {n} | Ostereier {pl} :: Easter egg | Easter eggs"],
                                          "de-en").nouns(), {"osterei"})

# The plurals a line names for its singulars: paired by the letters they
# share from the start (a plural of another stem: Feuerwehrleute), not a
# plural of another word (Blumen of Blumenstrauß), nor one with a label
# that leaves it out.
named = trans.TransNouns([
    "Urlaubstag {m} (Arbeitsrecht) | Urlaubstage {pl} :: day of leave | days of leave",
    "Feuerwehrmann {m} | Feuerwehrleute {pl}; Feuerwehrmänner {pl} | Feuerwehrfrau {f} :: firefighter | firefighters"
    " | firewoman",
    "Blumenstrauß {m}; Strauß {m} Blumen | Blumensträuße {pl}; Blumen {pl} [ugs.] :: bouquet | bouquets",
    "Bon {m} | Bons {pl}; Bonse {pl} [alt] :: receipt | receipts"], "de-en").named
check("named plurals", named, {"urlaubstag": {"urlaubstage"}, "feuerwehrmann": {"feuerwehrleute", "feuerwehrmänner"},
                               "blumenstrauß": {"blumensträuße"}, "bon": {"bons"}})

finish()
