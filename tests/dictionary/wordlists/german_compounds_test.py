"""How a German word splits into parts, and what de_DE tells of last parts."""

from fixture import check, finish, german_noun_headwords, german_paradigms, paradigm
from wordlists.german import compounds
from wordlists.german.paradigms import read_noun_paradigms

# A German compound of two nouns is no name: its last part is a noun and no
# name, its first part a noun (with or without a linking letter) that is no
# adjective or adverb; names of places end so too (Schöneberg, Sachsenhausen).
nouns = {"hanse", "stadt", "garnison", "chirurg", "leben", "insel", "gebiet", "schöne", "berg", "sachse", "hausen",
         "wiesbaden", "turm"}
for word, want in [("hansestadt", True), ("garnisonsstadt", True), ("chirurgenlebens", True), ("inselgebiet", True),
                   ("schöneberg", False), ("sachsenhausen", False), ("hansewiesbaden", False), ("hanse", False),
                   ("gebietstadt", True), ("turmstadt", False)]:
    check(f"compound {word}", compounds.german_noun_compound(word, nouns, set(), {}, {"schöne"},
                                                             {"wiesbaden", "turm"}), want)

# What de_DE tells of last parts: genitives where both sources give one;
# two readings where de_DE gives a plural that is no form of a noun of the
# table (Bank: Banken; Band: Bände as a headword with N), a genitive to a
# feminine (Mark), or where the table mixes two nouns (Steuer: steuers,
# steuern); Raten is a form of Rate, so Rat has one reading.
genitives, two = compounds.last_part_evidence(german_paradigms(), *german_noun_headwords())
check("last part genitives", {k: genitives.get(k) for k in ("rad", "spiel", "marsch", "bank", "steuer")},
      {"rad": {"rads", "rades"}, "spiel": {"spiels", "spieles"}, "marsch": {"marsches"}, "bank": None, "steuer": None})
check("two readings", sorted(two & {"bank", "band", "steuer", "mark", "rat", "rad", "spiel"}),
      ["band", "bank", "mark", "steuer"])

# A compound's plural needs evidence that it has one: without any, a mass
# noun may be one (Rotwein takes none); a source's plural shows it in the
# reading of that plural (Datenbanken, not Datenbänke), the singular too
# (Klassenzimmer {pl}); a kind of a countable noun shows it where the last
# part has one plural only; the review's masses take none whatever a
# source says.
counted = read_noun_paradigms([
    paradigm("wein", "wein weins weine wein", "weine weine weinen weine"),
    paradigm("bahn", "bahn bahn bahn bahn", "bahnen bahnen bahnen bahnen"),
    paradigm("zimmer", "zimmer zimmers zimmer zimmer", "zimmer zimmer zimmern zimmer"),
    paradigm("span", "span spans spane span", "späne späne spänen späne"),
    paradigm("bank", "bank bank bank bank", "bänke bänke bänken bänke"),
    paradigm("bank", "bank bank bank bank", "banken banken banken banken")], "counted.txt")
words = {"rot", "straßen", "klassen", "grün", "daten", "rotwein", "straßenbahn", "klassenzimmer", "grünspan",
         "datenbank"}
Countable = compounds.Countable
for name, noun, countable, want in [
        ("no evidence", "rotwein", Countable(), set()),
        ("kind of a countable noun", "rotwein", Countable(kinds={"rotwein"}), {"rotweine", "rotweinen"}),
        ("source's plural", "straßenbahn", Countable(plurals={"straßenbahnen"}), {"straßenbahnen"}),
        ("plural like the singular", "klassenzimmer", Countable(plurals={"klassenzimmer"}),
         {"klassenzimmer", "klassenzimmern"}),
        ("reading of the source's plural", "datenbank", Countable(plurals={"datenbanken"}), {"datenbanken"}),
        ("kind, of a last part of two plurals", "datenbank", Countable(kinds={"datenbank"}), set()),
        ("reviewed without a plural", "grünspan",
         Countable(plurals={"grünspäne"}, kinds={"grünspan"}, none={"grünspan"}), set())]:
    check(f"plural evidence: {name}", compounds.compound_forms(noun, counted, {}, words, countable), want)

finish()
