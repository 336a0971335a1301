#!/usr/bin/env bash
# The rules of the word-list generator that need no dictionary packages:
# loose affix expansion, the Russian paradigm test, the short-word reviews
# and the exclusion entries with spared words and generated forms.
set -euo pipefail
python=$(python3 -c 'import sys; print(sys.executable)')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" - "$ZW_SOURCE_DIR/tools" "$work" <<'EOF'
import importlib.util
import os
import subprocess
import sys

tools, work = sys.argv[1], sys.argv[2]
sys.path.insert(0, tools)
import hunspell_expand

spec = importlib.util.spec_from_file_location("generator", os.path.join(tools, "make-dictionaries.py"))
generator = importlib.util.module_from_spec(spec)
spec.loader.exec_module(generator)
failures = []


def check(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def write(name, text):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


# An affix file with a compound directive and a continuation class: the
# strict reader refuses it, the loose one expands the continuation too.
aff = write("t.aff", "SET UTF-8\nCOMPOUNDFLAG x\nSFX A Y 1\nSFX A 0 en/B .\nSFX B Y 1\nSFX B 0 d .\n")
for loose in (False, True):
    try:
        forms = sorted(hunspell_expand.Affixes(aff, loose=loose).forms("geh", "A"))
        check(f"loose={loose}", forms, ["geh", "gehen", "gehend"] if loose else "refused")
    except hunspell_expand.AffixError:
        check(f"loose={loose}", "refused", "refused" if not loose else "expanded")

# A Russian headword without flags has a paradigm when the dictionary
# inflects it, also past a fleeting vowel or a case ending.
forms = {"ветра", "борцы", "вышла", "биология", "химия", "больна"}
for entry, want in [("ветер", True), ("борцов", True), ("вышел", True), ("болен", True),
                    ("биол", False), ("хим", False), ("геол", False)]:
    check(f"paradigm of {entry}", generator.russian_has_paradigm(entry, forms), want)

# A German compound of two nouns is no name: its last part is a noun and no
# name, its first part a noun (with or without a linking letter) that is no
# adjective or adverb; names of places end so too (Schöneberg, Sachsenhausen).
nouns = {"hanse", "stadt", "garnison", "chirurg", "leben", "insel", "gebiet", "schöne", "berg", "sachse", "hausen",
         "wiesbaden", "turm"}
for word, want in [("hansestadt", True), ("garnisonsstadt", True), ("chirurgenlebens", True), ("inselgebiet", True),
                   ("schöneberg", False), ("sachsenhausen", False), ("hansewiesbaden", False), ("hanse", False),
                   ("gebietstadt", True), ("turmstadt", False)]:
    check(f"compound {word}", generator.german_noun_compound(word, nouns, set(), {}, {"schöne"},
                                                             {"wiesbaden", "turm"}), want)

# Exclusions: a spared word stays though a pattern catches it; a generated
# form is left out; the text check skips spared words.
generator.EXCLUSIONS = work
write("english.txt", "# comment\n*bad*\nbadge\n!badger\n")
write("english-forms.txt", "# generated\nbadges\nworse\n")
excluded = generator.Exclusions("english")
for word, want in [("bad", True), ("notbadly", True), ("badger", False), ("worse", True), ("good", False)]:
    check(f"matches {word}", excluded.matches(word), want)
check("first in text", excluded.first_in_text("badger\ngood\nworse\nzbadz\n"), "worse")
check("first in text, none", excluded.first_in_text("badger\ngood\n"), None)
check("entry of a form", excluded.entry_of("worse"), "english-forms.txt")

# Short-word reviews: keep ships, drop and unlisted words do not; a bad line
# is refused with its file and line.
write("short-english.txt", "# reviewed\nox\tkeep\nzo\tdrop\tnonword\n")
review = generator.ShortReview("english")
check("reviewed", review.apply(["ox", "zo", "qi", "oxen"]), ["ox", "oxen"])
write("short-english.txt", "ox\tkeep\nzo\tdrop\n")
try:
    generator.ShortReview("english")
    failures.append("a drop without reason was accepted")
except SystemExit as error:
    check("bad review line", "short-english.txt:2:" in str(error), True)


import struct
import wordlists_places


def write_mo(name, messages):
    """A gettext catalogue (UTF-8) of msgid -> translation."""
    messages = dict(messages, **{"": "Content-Type: text/plain; charset=UTF-8\n"})
    keys = sorted(messages)
    originals, translations = [k.encode() for k in keys], [messages[k].encode() for k in keys]
    start = 28 + 16 * len(keys)
    tables, data = [], b""
    for strings in (originals, translations):
        table = b""
        for text in strings:
            table += struct.pack("<II", len(text), start + len(data))
            data += text + b"\0"
        tables.append(table)
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write(struct.pack("<7I", 0x950412DE, 0, len(keys), 28, 28 + 8 * len(keys), 0, 0) + b"".join(tables) + data)
    return path


# The German catalogue of libgeonames-common: city ids, country and region codes.
mo = write_mo("geonames.mo", {"2618425": "Kopenhagen", "DE.15": "Thüringen", "DK": "Dänemark"})
check("geonames", sorted(wordlists_places.geonames_names(mo)),
      [("city", "Kopenhagen"), ("country", "Dänemark"), ("region", "Thüringen")])

# kgeography's maps: divisions and capitals in German, the ignored ones
# (Water, Coast) left out, an untranslated name as it is.
maps = os.path.join(work, "maps")
os.makedirs(maps)
division = "<division><name>{}</name>{}</division>"
with open(os.path.join(maps, "waters_world-class.kgm"), "w", encoding="utf-8") as f:
    f.write("<map>" + division.format("Water", "<ignore>yes</ignore>") +
            division.format("Rhine", "<ignore>allowClickMode</ignore>") + "</map>")
with open(os.path.join(maps, "europe.kgm"), "w", encoding="utf-8") as f:
    f.write("<map>" + division.format("Coast", "<ignore>yes</ignore>") +
            division.format("Denmark", "<capital>Copenhagen</capital>") +
            division.format("Andorra", "<capital>Andorra la Vella</capital>") + "</map>")
mo = write_mo("kgeography.mo", {"waters_world-class.kgm\x04Rhine": "Rhein", "waters_world-class.kgm\x04Water": "Wasser",
                                "europe.kgm\x04Denmark": "Dänemark", "europe.kgm\x04Copenhagen": "Kopenhagen",
                                "europe.kgm\x04Coast": "Küste"})
check("kgeography", sorted(wordlists_places.kgeography_names(mo, maps)),
      [("capital", "Andorra la Vella"), ("capital", "Kopenhagen"), ("region", "Andorra"), ("region", "Dänemark"),
       ("water", "Rhein")])
os.makedirs(os.path.join(work, "nomaps"))
try:
    wordlists_places.kgeography_names(mo, os.path.join(work, "nomaps"))
    failures.append("a folder without maps was accepted")
except SystemExit as error:
    check("no maps", "nomaps: no kgeography maps" in str(error), True)

# A compound place name: a place after Nord-, Ober-, Hoch- and the like, or
# before -see, -kanal, -straße, -tal and the like, also in the genitive;
# not before -gebiet or -insel (Alpengebiet, Karibikinsel).
places = {"friesland", "sibirien", "panama", "formosa", "nil", "schwarzwald", "alpen", "karibik"}
for word, want in [("nordfriesland", True), ("westsibiriens", True), ("hochschwarzwald", True), ("panamakanal", True),
                   ("formosastraße", True), ("niltals", True), ("westwind", False), ("oberstadt", False),
                   ("baggersee", False), ("alpenveilchen", False), ("nordsee", False), ("alpengebiet", False),
                   ("karibikinsel", False)]:
    check(f"compound place {word}", wordlists_places.compound_place(word, places), want)

# The later words of place names that are no name on their own.
place_names = generator.place_names
generator.place_names = lambda: [("country", "Dänemark"), ("country", "Königreich Dänemark"),
                                 ("territory", "Mikronesisches Inselgebiet"), ("city", "Halle (Saale)")]
check("later words", generator.place_words(later_only=True), {"inselgebiet", "saale"})
check("all words", generator.place_words(), {"dänemark", "königreich", "mikronesisches", "inselgebiet", "halle", "saale"})
generator.place_names = place_names

# The hand review of place names overrules the sources both ways.
generator.GERMAN_PLACES_ORDINARY = write("places-ordinary.txt", "gold\tkeep\nholland\tdrop\tplace\n")
generator.places_review.cache_clear()
for word, want in [("gold", "reviewed"), ("holland", None), ("essen", "lower-case word"), ("prag", None)]:
    check(f"ordinary {word}", generator.german_ordinary(word, {"essen"}, set(), {"holland"}), want)

if failures:
    sys.exit("\n".join(["FAIL: " + f for f in failures]))
print("generator rules ok")
EOF
