"""The German list put together: the forms the short-word and nonwords
reviews drop."""

from fixture import check, finish, german_affixes
from wordlists.german import words
from wordlists.german.paradigms import read_noun_paradigms

# The short-word review's drops take the forms of their capitalised
# headwords along, but for fragments of other words.
drops = {"rom": "name", "aug": "fragment", "gäb": "informal"}
check("short drop forms", words.short_drop_forms(drops, [("Rom", "S"), ("Aug", "E"), ("gäb", "E")], german_affixes()),
      {"roms"})

# A name goes with its forms; a single form that is no word (kramer beside
# Krämer) or the plural of a noun that has none goes alone, its paradigm's
# other forms stay.
paradigms = read_noun_paradigms(["kramer\tkramer kramers kramer kramer\tkramer kramer kramern kramer",
                                 "vitalität\tvitalität vitalität vitalität vitalität\t-"], "paradigms.txt")
source = {"kramer", "kramers", "kramern", "wotan", "wotans", "vitalität", "vitalitäten"}
check("nonword drops", words.nonword_drops({"kramer": "form", "vitalitäten": "uncountable", "wotan": "name"},
                                           [("Wotan", "S")], german_affixes(), paradigms, {"wotans"}, source),
      {"kramer", "vitalitäten", "wotan", "wotans"})

finish()
