"""How a German word splits into parts, and what de_DE tells of last parts."""

from fixture import check, finish, german_noun_headwords, german_paradigms
from wordlists.german import compounds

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

finish()
