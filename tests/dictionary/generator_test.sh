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

# Russian short forms of an -ённый word take е (the ending is stressed);
# words with ё in the stem keep it.
import wordlists_russian as russian
forms = {"исключённый", "исключёна", "исключёно", "исключёны", "исключён", "учёный", "учёна", "зелёный", "зелёна",
         "клёна", "внесённый", "внесёна", "внесена"}
check("ё short forms", russian.yo_short_forms(forms),
      ({"исключёна", "исключёно", "исключёны", "внесёна"}, {"исключена", "исключено", "исключены", "внесена"}))

# -о forms of adjectives without short forms or comparative are compound
# halves (горно, военно); those of adjectives with them (ясно, южно),
# nouns and other headwords' forms (судно), and words beside a noun (ро:
# рой) are not.
aff = write("ru.aff", "SET UTF-8\nSFX S Y 1\nSFX S ый о [^н]ый\nSFX E Y 1\nSFX E ый ее ый\n"
            "SFX Z Y 1\nSFX Z ый о [лнртв]ый\nSFX J Y 1\nSFX J о а о\n")
entries = [("горный", "AZ"), ("ясный", "ASEZ"), ("южный", "AEZ"), ("военный", "A"), ("военно", ""), ("давно", ""),
           ("судный", "AZ"), ("судно", "J"), ("англо", ""), ("рой", "K"), ("ро", "")]
check("-о halves", sorted(russian.o_half_candidates(entries, hunspell_expand.Affixes(aff))), ["военно", "горно"])

# A dropped verb takes its participles and gerunds; a noun of the same
# root (дрочена) and other verbs stay.
headwords = {"дрочить", "дрочивший", "дрочащий", "дрочимый", "дроченный", "дроча", "дрочена", "дрочащийся",
             "мочить", "мочивший", "читаться", "читающийся", "читавшийся"}
check("participles", russian.participles_of("дрочить", {"дрочат", "дрочим", "дрочит"}, headwords),
      {"дрочивший", "дрочащий", "дрочимый", "дроченный", "дроча"})
check("reflexive participles", russian.participles_of("читаться", {"читаются", "читается"}, headwords),
      {"читающийся", "читавшийся"})

# OpenCorpora's parses: a word known only as a proper noun or abbreviation
# is a name; an adjective of a place (украинской) or a word that is also a
# common noun is not; informal only when every parse is; an -о candidate
# is no adverb when no parse makes it a word of its own.
noun = ["NOUN", "inan", "masc", "sing", "nomn"]
for word, parses, want in [
        ("зил", [("зил", noun + ["Orgn"])], ("organisation", "зил")),
        ("маше", [("маша", noun + ["Name"]), ("маша", noun + ["Name", "datv"])], ("name", "маша")),
        ("панов", [("панов", noun + ["Surn"]), ("пан", noun + ["plur", "gent"])], None),
        ("украинской", [("украинский", ["ADJF", "Geox", "femn", "gent"])], None),
        ("телик", [("телик", noun + ["Infr"])], ("informal", "телик")),
        ("махаешь", [("махать", ["VERB", "Infr"]), ("махать", ["VERB"])], None),
        ("горно", [("горный", ["ADJS", "neut"])], ("not-adverb", "горный")),
        ("торгово", [], ("not-adverb", "торгово")),
        ("ясно", [("ясно", ["ADVB"]), ("ясный", ["ADJS"])], None),
        ("теор", [], ("unknown", "теор")),
        ("давно", [], None)]:
    check(f"class of {word}", russian.classify(word, parses, {"горно", "торгово", "ясно"}, {"теор"}), want)


class FakeReview:
    keep = {"алкан", "досрочно"}
    drop = {"телик": "informal", "англо": "half"}


classes = {"зила": ("organisation", "зил"), "алкане": ("name", "алкан"), "горно": ("not-adverb", "горный"),
           "досрочно": ("not-adverb", "досрочный"), "телика": ("informal", "телик"),
           "махаешь": ("informal", "махать"), "куриц": ("missing", "курица"), "птиц": ("missing", "птица")}
classes["балты"] = ("name", "балта")
check("dropped by review", russian.dropped_by_review(
    {"зила", "алкане", "горно", "досрочно", "телика", "махаешь", "англо", "дом", "балты"}, classes, FakeReview(),
    {"балты"}), {"зила", "горно", "телика", "англо"})
check("missing forms", russian.missing_forms(classes, {"курица", "куры"}), {"куриц"})

if failures:
    sys.exit("\n".join(["FAIL: " + f for f in failures]))
print("generator rules ok")
EOF
