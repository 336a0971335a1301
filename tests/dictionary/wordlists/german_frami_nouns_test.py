"""frami as a second judge: the old spellings it may accept stay out."""

from fixture import check, finish
from wordlists.german import frami_nouns

forbidden = {"uhrwald", "standart", "fluß"}
for word, want in [("krankmeldung", False), ("flußufer", True), ("fußweg", False), ("uhrwald", True),
                   ("industriestandart", True), ("flußpferd", True), ("rußfilter", False)]:
    check(f"old spelling {word}", frami_nouns.old_spelling(word, forbidden, {"flussufer", "flusspferd"}), want)

finish()
