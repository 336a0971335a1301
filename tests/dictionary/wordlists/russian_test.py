"""The Russian rules of ru_RU."""

from fixture import check, finish
from wordlists import russian

# A Russian headword without flags has a paradigm when the dictionary
# inflects it, also past a fleeting vowel or a case ending.
forms = {"ветра", "борцы", "вышла", "биология", "химия", "больна"}
for entry, want in [("ветер", True), ("борцов", True), ("вышел", True), ("болен", True),
                    ("биол", False), ("хим", False), ("геол", False)]:
    check(f"paradigm of {entry}", russian.russian_has_paradigm(entry, forms), want)

# The headwords that go with an excluded word: its case forms and, past a
# fleeting vowel, its other forms that hunspell-ru lists as entries of
# their own; not a longer word that starts with it.
related = russian.russian_related_headwords({"фриц", "хохол"})
for entry, want in [("фриц", True), ("фрицев", True), ("фрицем", True), ("хохла", True), ("хохлов", True),
                    ("фрицевский", False), ("хохолок", False)]:
    check(f"headword related to an excluded word: {entry}", entry in related, want)

finish()
