"""Cases of german/trans.py and of the plural evidence of compounds."""

import unittest

from wordlists.german.compounds import Countable, compound_forms
from wordlists.german.nouns import noun_paradigm_forms
from wordlists.german.paradigms import read_noun_paradigms
from wordlists.german.trans import TransNouns, trans_candidates

# One line of each kind: a noun with its plural, an old spelling beside the
# new, regional synonyms, a vulgar label after the last synonym, a place, a
# proper name by its English side, a multi-word term, a line of a noun and
# its kinds, a rare word, a bird species.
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


class TransNounsTest(unittest.TestCase):
    def setUp(self):
        self.trans = TransNouns(LINES, "de-en")

    def test_nouns_and_left_out(self):
        self.assertEqual(self.trans.nouns(), {"zahnbürste", "abrissbirne", "straßenbahn", "elektrozahnbürste",
                                              "wein", "rotwein", "roter", "weinglas"})

    def test_plurals(self):
        self.assertEqual(self.trans.plurals, {"zahnbürsten", "straßenbahnen", "weine", "arschlöcher"})

    def test_kinds_of_a_countable_noun(self):
        # Rotwein ends in Wein, Weinglas does not.
        self.assertEqual(self.trans.countable_by_head(), {"rotwein"})

    def test_line_without_separator(self):
        with self.assertRaisesRegex(SystemExit, r"de-en:2: .*'Zahnbürste \{f\}'"):
            TransNouns(["# Version :: devel", "Zahnbürste {f}"], "de-en")


class TransCandidatesTest(unittest.TestCase):
    def test_filter(self):
        words = {"affe", "haus", "nord", "tür", "bett", "nische"}
        nouns = {"haustür", "bettnische", "goethe", "aachener", "nordfriesland", "affenarsch", "abrissbirne",
                 "abrißbirne", "sammelband",
                 "haus", "kaiserin", "adlerquerwasserstrassenbau"}
        got = trans_candidates(nouns, words, known={"sammelband"}, names={"goethe"},
                               places={"aachen", "friesland"}, headword_kinds={"kaiserin": "name"},
                               excluded={"arsch", "ische"})
        self.assertEqual(got, {"haustür", "bettnische", "abrissbirne"})


def paradigm(noun, singular, plural):
    return f"{noun}\t{singular}\t{plural}"


PARADIGMS = read_noun_paradigms([
    paradigm("wein", "wein weins weine wein", "weine weine weinen weine"),
    paradigm("bahn", "bahn bahn bahn bahn", "bahnen bahnen bahnen bahnen"),
    paradigm("zimmer", "zimmer zimmers zimmer zimmer", "zimmer zimmer zimmern zimmer"),
    paradigm("span", "span spans spane span", "späne späne spänen späne"),
    paradigm("bank", "bank bank bank bank", "bänke bänke bänken bänke"),
    paradigm("bank", "bank bank bank bank", "banken banken banken banken"),
    paradigm("politik", "politik politik politik politik", "politiken politiken politiken politiken"),
    paradigm("politiker", "politiker politikers politiker politiker", "politiker politiker politikern politiker"),
    paradigm("kuscheltier", "kuscheltier kuscheltiers kuscheltiere kuscheltier",
             "kuscheltiere kuscheltiere kuscheltieren kuscheltiere")], "paradigms.txt")
WORDS = {"rot", "straßen", "klassen", "grün", "daten", "finanz", "rotwein", "straßenbahn", "klassenzimmer",
         "grünspan", "datenbank"}


class PluralEvidenceTest(unittest.TestCase):
    def test_compound_plurals(self):
        cases = [
            ("no evidence: a mass noun may be one", "rotwein", Countable(), set()),
            ("a kind of a countable noun", "rotwein", Countable(kinds={"rotwein"}), {"rotweine", "rotweinen"}),
            ("the source's plural", "straßenbahn", Countable(plurals={"straßenbahnen"}), {"straßenbahnen"}),
            ("a plural like the singular", "klassenzimmer", Countable(plurals={"klassenzimmer"}),
             {"klassenzimmer", "klassenzimmern"}),
            ("the reading of the source's plural", "datenbank", Countable(plurals={"datenbanken"}),
             {"datenbanken"}),
            ("a kind, but of a last part of two plurals", "datenbank", Countable(kinds={"datenbank"}), set()),
            ("reviewed without a plural", "grünspan",
             Countable(plurals={"grünspäne"}, kinds={"grünspan"}, none={"grünspan"}), set()),
        ]
        for name, noun, countable, want in cases:
            with self.subTest(name):
                self.assertEqual(compound_forms(noun, PARADIGMS, {}, WORDS, countable), want)

    def test_lemmas_of_a_source(self):
        # Finanzpolitiker of the source is no form of Finanzpolitik, a noun
        # trans-de-en names; Kuscheltier takes its own paradigm.
        nouns = {"finanzpolitiker", "finanzpolitik", "kuscheltier"}
        words = WORDS | nouns
        own, compound = noun_paradigm_forms(nouns, PARADIGMS, {"politiker": {"politikers"}}, set(), words,
                                            Countable(), {"finanzpolitik", "kuscheltier"})
        self.assertIn("finanzpolitikers", compound)
        self.assertEqual({form for form, noun in own.items() if noun == "kuscheltier"},
                         {"kuscheltiers", "kuscheltiere", "kuscheltieren"})
        _, compound = noun_paradigm_forms(nouns, PARADIGMS, {"politiker": {"politikers"}}, set(), words)
        self.assertNotIn("finanzpolitikers", compound)


if __name__ == "__main__":
    unittest.main()
