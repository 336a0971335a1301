"""The English rules: WordNet's irregular forms, variants, abbreviations,
the inflections of the larger SCOWL sizes and their reviews, the filter of
SCOWL's size 55 and the variants of unplayable spellings."""

import os

from fixture import check, finish, patched, work, write
from wordlists import english, reviews
from wordlists.reviews import Review

# English irregular forms: a variant-list word that WordNet names as a form
# of a listed word ships, unless it is that word plus a regular ending or a
# form of another spelling; an adjective in -n beside a listed -ed word too.
words = {"mow", "focus", "halo", "benefit", "swap", "sheared", "shear", "focused", "thrive", "thrived", "arc", "curse",
         "wry"}
variants = {"mown", "foci", "haloes", "benefitted", "swop", "swopped", "hewn", "shorn", "focussed", "thriven",
            "arcked", "curst", "wrier"}
exceptions = {"mown": {"mow"}, "foci": {"focus"}, "haloes": {"halo"}, "benefitted": {"benefit"}, "swopped": {"swap"},
              "hewn": {"hew"}, "thriven": {"thrive"}, "arcked": {"arc"}, "curst": {"curse"}, "wrier": {"wry"}}
synsets = [{"sheared", "shorn"}, {"focussed", "focused"}]
check("irregular forms", sorted(english.irregular_forms(variants, words, exceptions, synsets)),
      ["foci", "mown", "shorn", "thriven"])

# A plural in -s of a word in a sibilant is no word when the -es plural is
# listed, unless -es belongs to a word in -e or the -s form has forms.
words = {"scotch", "scotchs", "scotches", "psych", "psychs", "psyche", "psyches", "bus", "buss", "buses", "busses",
         "stomach", "stomachs", "box", "boxes", "fox", "foxs"}
check("bad plurals", english.bad_plurals(words), {"scotchs"})

# The forms of a dropped word ship only when their review keeps them; an
# unreviewed one is left out and named. Words the exclusions leave out
# anyway need no review (bads of bad).
write("english-forms-review.txt", "# reviewed\ndissed\tdrop\tinformal\nhoses\tkeep\n")
review = Review(os.path.join(work, "english-forms-review.txt"))
log = []
# Words of three letters are the short-word review's (hod of ho); WordNet's
# irregular forms of a dropped word are its forms too (worse of bad).
got = english.source_words({"dis", "dissed", "disses", "hos", "hoses", "disco", "bad", "bads", "ho", "hod", "worse"},
                           set(), {"worse": {"bad", "ill"}}, [], {"dis", "hos", "bad", "ho"},
                           lambda w: w.startswith("bad"), review, log.append)
check("forms of dropped words", sorted(got), ["bad", "bads", "dis", "disco", "ho", "hod", "hos", "hoses"])
check("unreviewed form named", "not reviewed and left out: disses" in log[0], True)
check("unreviewed form in a list", english.unreviewed_form(["dis", "disses", "hoses"], {"dis", "hos"}, review),
      "disses")
check("reviewed list", english.unreviewed_form(["dis", "hoses"], {"dis", "hos"}, review), None)
write("english-forms-review.txt", "worse\tdrop\tvulgar\n")
check("dropped by the review", english.unreviewed_form(["worse"], set(), Review(review.path)), "worse")

# Accents are dropped where every letter has a plain form; a letter
# without one (ø) leaves the word as it is, for the letter filter.
check("unaccented", sorted(english.unaccented({"café", "naïveté", "smörgåsbord", "jalapeño", "Château", "zoo",
                                               "smørrebrød", "øré"})),
      ["Chateau", "cafe", "jalapeno", "naivete", "smorgasbord", "smørrebrød", "zoo", "øré"])

# A variant_1 spelling needs backing: another list, a WordNet word or
# irregular form, or either plus a regular ending (-ly is no such ending).
lemmas = {"symmetric", "analytical", "internment", "jinn", "mouse"}
others = {"yuck", "internment"}
variants = {"symmetricly", "analyticalally", "internement", "jinns", "yucked", "yuck", "mouse", "mice", "bluejay"}
check("unbacked variants", sorted(english.unbacked_variants(variants, others, lemmas, {"mice": {"mouse"}})),
      ["analyticalally", "bluejay", "internement", "symmetricly"])

# Regular inflections: a final e, y after a consonant, a doubled consonant.
for word, form, want in [("app", "apps", True), ("max", "maxes", True), ("max", "maxxed", True), ("tech", "techs", True),
                         ("pend", "pended", True), ("stat", "stats", True), ("late", "lated", True),
                         ("late", "lats", False), ("late", "lateing", False), ("spy", "spies", True), ("spy", "spys", False),
                         ("play", "plays", True), ("picnic", "picnicked", True), ("col", "cold", False)]:
    check(f"inflection {form} of {word}", form in english.inflections(word), want)

# An abbreviation-list word is a base when the words hold an inflection of
# it that no word of theirs explains and that has no forms of its own.
words = {"apps", "techs", "late", "later", "moss", "mosses", "maxed", "cold", "chest", "intro", "intros"}
check("abbreviation bases", sorted(english.abbreviation_bases({"app", "tech", "lat", "mos", "max", "col", "ch", "intro"},
                                                              words)),
      ["app", "max", "tech"])

# A base ships with its forms when a review keeps it; a dropped or
# unreviewed one takes its forms along, but for keeps of the forms review.
write("english-forms-review.txt", "tech\tkeep\nincest\tkeep\n")
review = Review(os.path.join(work, "english-forms-review.txt"))
log = []
got = english.source_words({"apps", "techs", "incest", "maxed", "maxes", "zoo", "secs"}, set(), {}, [], {"inc"},
                           lambda w: False, review, log.append, {"app", "tech", "inc", "max", "sec"}, {"app"})
check("abbreviation bases shipped", sorted(got), ["app", "apps", "incest", "tech", "techs", "zoo"])
check("unreviewed bases named", "left out with their forms: max sec" in log[0], True)

# The dropped words whose forms need a review: the short-word review's
# drops, the forms review's own (shat: shatter) and the whole-word
# exclusions.
with patched(reviews, "EXCLUSIONS", work), patched(english, "ENGLISH_FORMS_REVIEW", write(
        "english-forms-review.txt", "shat\tdrop\tvulgar\nhoses\tkeep\n")):
    write("short-english.txt", "ox\tkeep\nhos\tdrop\toffensive\n")
    write("english.txt", "*bad*\ncrap\n")
    check("english dropped", sorted(english.english_dropped()), ["crap", "hos", "shat"])

# A word of the larger SCOWL sizes is a base when the words hold
# inflections of it that no word of theirs explains, that have none of
# their own and that WordNet names as no form of a word of theirs.
words = {"crofts", "decrements", "decremented", "late", "later", "moss", "mosses", "wharf", "wharves", "spies"}
for base, want in [("croft", ["crofts"]), ("decrement", ["decremented", "decrements"]), ("lat", None),
                   ("mos", None), ("wharve", None), ("spy", ["spies"]), ("zoo", None)]:
    check(f"base forms of {base}", english.base_forms({base}, words, {"wharves": {"wharf"}}).get(base), want)

# A kept base ships with its inflections of the larger sizes; a dropped
# one takes its forms along; a form kept as a word of its own stays
# without its base; an unreviewed base's forms go and are named; words the
# exclusions leave out need no review (bads of bad), nor do those of
# capitalised words, which never ship (Drs of Dr).
bases = Review(write("english-bases-review.txt",
                               "croft\tkeep\npec\tdrop\tabbreviation\nrath\tdrop\trare\nrather\tkeep\n"
                               "bonkers\tkeep\n"))
log = []
got = english.source_words({"crofts", "pecs", "pecked", "peck", "rather", "bonkers", "decrements", "bads", "Drs", "zoo"},
                           set(), {}, [], set(), lambda w: w.startswith("bad"), review, log.append,
                           larger={"croft", "crofting", "crofty", "pec", "rath", "bonk", "bonked", "decrement", "bad", "Dr"},
                           bases_review=bases)
check("larger bases", sorted(got),
      ["Drs", "bads", "bonkers", "croft", "crofting", "crofts", "peck", "pecked", "rather", "zoo"])
check("unreviewed larger base named", [m.split(": ", 1)[1] for m in log if "larger" in m],
      ["1 words of the larger SCOWL sizes whose forms are listed are not reviewed and left out with their forms: "
       "decrement (decrements)"])

# The checker of a list: a form of a dropped base that is no inflection of
# another word, and a keep that does not ship, are faults.
for name, words, want in [("form of a dropped base", ["bonkers", "croft", "crofts", "pecs", "rather"], "'pecs' is a form"),
                          ("inflection of another word", ["bonkers", "croft", "peck", "pecked", "rather"], None),
                          ("kept base missing", ["bonkers", "crofts", "rather"], "'croft' is kept"),
                          ("kept form missing", ["bonkers", "croft"], "'rather' is kept")]:
    fault = english.base_fault(words, bases)
    check(f"base fault: {name}", want if fault and want and want in fault else fault, want)

# Regular inflections by part of speech: a plural, a verb's -s, -ed and
# -ing, an adjective's -er and -est; a word of one syllable doubles its
# last consonant, a longer one may.
for word, part, form, want in [("exclusion", "noun", "exclusions", True), ("spy", "noun", "spies", True),
                               ("quiz", "noun", "quizzes", True), ("potato", "noun", "potatoes", True),
                               ("upload", "verb", "uploaded", True), ("curate", "verb", "curating", True),
                               ("die", "verb", "dying", True), ("agree", "verb", "agreeing", True),
                               ("man", "verb", "manned", True), ("man", "verb", "maned", False),
                               ("metal", "verb", "metaled", True), ("metal", "verb", "metalled", True),
                               ("sic", "verb", "sicced", True), ("picnic", "verb", "picnicked", True),
                               ("dotty", "adj", "dottiest", True), ("utter", "adj", "utterer", True),
                               ("utter", "noun", "utterer", False), ("soon", "adv", "sooner", False)]:
    check(f"{part} inflection {form} of {word}", form in english.part_inflections(word, part), want)

# The inflections of the larger sizes: for the part of speech WordNet gives
# the base, or a verb whose -ed and -ing both stand there; no regular past
# of an irregular verb, no comparative without its superlative, nothing of
# three letters.
words = {"exclusion", "curate", "dig", "utter", "dotty", "man", "sweat", "ante", "ad", "wharf"}
larger = {"exclusions", "curated", "curating", "digged", "digs", "utterer", "dottier", "dottiest", "maned", "sweated",
          "anting", "ads", "wharfs", "dotty"}
parts = {"exclusion": {"noun"}, "curate": {"noun"}, "dig": {"verb"}, "utter": {"adj", "verb"}, "dotty": {"adj"},
         "man": {"noun", "verb"}, "sweat": {"noun", "verb"}, "ante": {"noun", "verb"}, "ad": {"noun"}}
got = english.larger_inflections(larger, words, parts, {"dug": {"dig"}, "digging": {"dig"}})
check("larger inflections", got, {"exclusions": ("plural", "exclusion"), "curated": ("verb form", "curate"),
                                  "curating": ("verb form", "curate"), "digs": ("verb form", "dig"),
                                  "dottier": ("comparative", "dotty"), "dottiest": ("comparative", "dotty"),
                                  "sweated": ("verb form", "sweat"), "anting": ("verb form", "ante")})
check("irregular plurals", english.irregular_plurals(
    {"gateau", "gateaux", "paparazzo", "paparazzi", "woodlouse", "mice", "mouse", "alumni"}, {"mouse"},
    {"gateaux": {"gateau"}, "paparazzi": {"paparazzo"}, "woodlice": {"woodlouse"}, "mice": {"mouse"},
     "alumni": {"alumnus"}}), {"gateau": "gateaux", "paparazzo": "paparazzi"})

# The review decides: a kept inflection ships, a dropped or unreviewed one
# does not (the unreviewed ones are named); a base that an exclusion or a
# review leaves out lends no forms (bimbos), and a form of a dropped word
# stays out unless the forms review keeps it (nones of non).
inflections = Review(write("english-inflections-review.txt",
                                     "# reviewed\nexclusions\tkeep\nmights\tdrop\tunused\nnones\tkeep\n"
                                     "bimbos\tkeep\ngateau\tkeep\ngateaux\tkeep\n"))
log = []
got = english.source_words({"exclusion", "might", "none", "non", "bimbo", "seaweed"}, set(), {}, [], {"non"},
                           lambda w: w.startswith("bimbo"), Review(os.path.join(work, "none.txt")),
                           log.append, larger={"exclusions", "mights", "nones", "bimbos", "seaweeds", "gateau",
                                               "gateaux"},
                           bases_review=Review(os.path.join(work, "none.txt")),
                           inflections_review=inflections, nearest={"gateau", "gateaux"},
                           wordnet=({w: {"noun"} for w in ("exclusion", "might", "none", "bimbo", "seaweed", "gateau")},
                                    {"noun": {"gateaux": {"gateau"}}, "verb": {}}))
check("reviewed inflections", sorted(got), ["bimbo", "exclusion", "exclusions", "gateau", "gateaux", "might", "non",
                                            "none", "seaweed"])
check("unreviewed inflection named", [m.split(": ", 1)[1] for m in log if "inflections" in m],
      ["1 inflections of the larger SCOWL sizes are not reviewed and left out: seaweeds"])

# The checker: a dropped inflection that ships and a kept one that does not
# are faults.
for name, words, want in [("dropped one ships", ["bimbos", "exclusions", "gateau", "gateaux", "mights", "nones"],
                           "'mights' is dropped"),
                          ("kept one missing", ["bimbos", "gateau", "gateaux", "nones"], "'exclusions' is kept"),
                          ("all as reviewed", ["bimbos", "exclusions", "gateau", "gateaux", "nones"], None)]:
    fault = english.inflection_fault(words, inflections)
    check(f"inflection fault: {name}", want if fault and want and want in fault else fault, want)

# WordNet's usage domains: a ";u" pointer marks every word of its synset,
# a lexical one (source word 01 here) only its word. A word with an
# offensive sense, or slang in every sense, stays out.
wordnet = os.path.join(work, "wordnet")
os.makedirs(wordnet, exist_ok=True)
write("wordnet/data.noun", "  1 licence\n"
      "00000001 10 n 01 slang 0 000 | slang\n"
      "00000002 10 n 01 obscenity 0 000 | obscene words\n"
      "00000003 18 n 01 boffin 0 001 ;u 00000001 n 0000 | a scientist\n"
      "00000004 18 n 02 baddie 0 villain 0 001 ;u 00000001 n 0101 | a villain\n"
      "00000005 18 n 01 baddie 0 000 | a rogue\n"
      "00000006 05 n 01 pecker 0 001 ;u 00000002 n 0000 | rude\n"
      "00000007 05 n 02 pecker 0 carpool 0 000 | a bird\n")
write("wordnet/data.verb", "")
write("wordnet/data.adv", "")
write("wordnet/data.adj", "00000001 00 s 01 blotto 0 001 ;u 00000001 n 0000 | drunk\n")
usage = english.read_usage(wordnet)
check("usage of a lexical pointer", (usage["baddie"], usage["villain"]), ([{"slang"}, set()], [set()]))
check("usage left out", sorted(english.usage_left_out({"boffin", "baddie", "villain", "pecker", "blotto", "carpool",
                                                        "quinoa"}, usage)), ["blotto", "boffin", "pecker"])

# Size 55: a word its review or another review drops stays out, with the
# inflections of a dropped base that no review keeps (rather of rath
# stays); the reviews' words outside size 55 are not its business.
size_review = Review(write("english-size55-review.txt", "naff\tdrop\tslang\nfrig\tdrop\tvulgar\n"))
bases = Review(write("english-bases-review.txt", "pec\tdrop\tabbreviation\nrath\tdrop\trare\nrather\tkeep\n"))
inflections = Review(write("english-inflections-review.txt", "mights\tdrop\tunused\n"))
new = {"naff", "frig", "pecs", "rather", "mights", "pecker", "boffin", "baddie", "carpool", "sustainability", "offline"}
check("size 55 left out", sorted(english.size_left_out(new, usage, [bases, inflections], size_review)),
      ["boffin", "frig", "mights", "naff", "pecker", "pecs"])

# A variant no main list holds ships when WordNet spells it with a hyphen,
# a space or an apostrophe: that spelling cannot be played.
check("joined variants", sorted(english.joined_variants(
    {"offline", "hotline", "online", "oclock", "lineup", "aline", "symmetricly"}, {"online"},
    {"off-line", "hot_line", "on-line", "online", "o'clock", "a-line", "line", "symmetric"})),
    ["aline", "hotline", "oclock", "offline"])

finish()
