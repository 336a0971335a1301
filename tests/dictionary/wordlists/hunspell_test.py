"""The reader of hunspell affix files."""

from fixture import check, finish, write
from wordlists import hunspell

# An affix file with a compound directive and a continuation class: the
# strict reader refuses it, the loose one expands the continuation too.
aff = write("t.aff", "SET UTF-8\nCOMPOUNDFLAG x\nSFX A Y 1\nSFX A 0 en/B .\nSFX B Y 1\nSFX B 0 d .\n")
for loose in (False, True):
    try:
        forms = sorted(hunspell.Affixes(aff, loose=loose).forms("geh", "A"))
        check(f"loose={loose}", forms, ["geh", "gehen", "gehend"] if loose else "refused")
    except hunspell.AffixError:
        check(f"loose={loose}", "refused", "refused" if not loose else "expanded")

finish()
