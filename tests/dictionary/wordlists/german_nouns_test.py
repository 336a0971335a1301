"""The forms of German nouns and compounds that the list lacks, and those
a dropped word takes along."""

from fixture import check, finish, german_noun_headwords, german_paradigms, paradigm
from wordlists.german import nouns
from wordlists.german.compounds import last_part_evidence
from wordlists.german.paradigms import read_noun_paradigms

paradigms = german_paradigms()
genitives, two = last_part_evidence(paradigms, *german_noun_headwords())

# The forms a list lacks of its nouns: a noun of the table takes its own
# and its last part's genitives beside its own (fahrrades), but a
# nominalised infinitive no genitive, and a noun whose last part has two
# readings no plural unless the list holds one (Sammelband); a
# compound its last part's genitives, and its plural only where the list
# holds one other than the singular (no Hochadeln); no split after a
# piece that is no word (brötchenjun+gen), at a derivational ending,
# before a nominalised infinitive (hausmieten: no Mietens); an
# entry that is a form of another noun (kabinendachs) is no compound; a
# last part of two readings gives no genitive, and a plural only in the
# reading the list shows (sitzbänke; not datenbanken).
words = {"motorrad", "reichsbank", "sitzbank", "sitzbänke", "datenbank", "datenbanken", "daten", "kaufmiete",
         "kaufmieten", "wortspiel", "wortspiele",
         "wortspielen", "scharfschütze", "schütze", "entwischen", "kabinendach", "kabinendachs", "kabinendächer",
         "brötchenjungen", "landschaft", "land", "grünspan", "grün", "motor", "reich", "sitz", "kauf",
         "wort", "kabine", "sammelband", "sammeln", "jahressteuer", "jahr", "knochenmark", "knochen", "rad", "bank",
         "miete", "spiel", "dach", "span", "band", "steuer", "mark", "hausmieten", "haus", "hochadel", "hoch",
         "fahrrad", "fahrrads", "fahrrädern", "fahren"}
own, compound = nouns.noun_paradigm_forms(words & {
    "motorrad", "reichsbank", "sitzbank", "sitzbänke", "datenbank", "kaufmiete", "kaufmieten", "wortspiel", "wortspiele",
    "wortspielen", "scharfschütze", "entwischen", "kabinendach", "kabinendachs", "kabinendächer", "brötchenjungen",
    "landschaft", "grünspan", "sammelband", "jahressteuer", "knochenmark", "hausmieten", "hochadel",
    "fahrrad"},
    paradigms, genitives, two, words)
check("own forms", sorted(own), ["fahrrades", "fahrräder", "sammelbands", "scharfschützen"])
check("compound forms", sorted(compound),
      ["kabinendächern", "motorrades", "motorrads", "sitzbänken", "wortspieles", "wortspiels"])

# The plural of another compound by its last part is no compound of its own
# (hauptfächer of hauptfach, not Haupt + Fächer the fan: no hauptfächers);
# an agent noun is one (eisläufer: the plural of Lauf is Läufe).
fans = read_noun_paradigms([
    paradigm("fach", "fach fachs fach fach", "fächer fächer fächern fächer"),
    paradigm("fächer", "fächer fächers fächer fächer", "fächer fächer fächern fächer"),
    paradigm("lauf", "lauf laufs lauf lauf", "läufe läufe läufen läufe"),
    paradigm("läufer", "läufer läufers läufer läufer", "läufer läufer läufern läufer")], "fans.txt")
words = {"haupt", "eis", "hauptfach", "hauptfächer", "eislauf", "eisläufer"}
_, compound = nouns.noun_paradigm_forms(words - {"haupt", "eis"}, fans, {"fächer": {"fächers"},
                                                   "läufer": {"läufers"}}, set(), words)
check("compound forms beside plurals", sorted(compound), ["eisläufers", "hauptfächern"])

# A dropped word takes its forms along: its paradigm or its last part's,
# and a genitive the source holds as a noun (kreuzbergs; not dubios).
check("dropped forms", nouns.dropped_forms({"mittelmeer", "kreuzberg", "dubio"}, paradigms, {"kreuzbergs"},
                                                      {"mittel", "dubios"}),
      {"mittelmeers", "mittelmeere", "mittelmeeren", "kreuzbergs"})

finish()
