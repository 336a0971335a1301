"""The Russian rules of ru_RU."""

from fixture import check, finish
from wordlists import russian

# A Russian headword without flags has a paradigm when the dictionary
# inflects it, also past a fleeting vowel or a case ending.
forms = {"ветра", "борцы", "вышла", "биология", "химия", "больна"}
for entry, want in [("ветер", True), ("борцов", True), ("вышел", True), ("болен", True),
                    ("биол", False), ("хим", False), ("геол", False)]:
    check(f"paradigm of {entry}", russian.russian_has_paradigm(entry, forms), want)

finish()
