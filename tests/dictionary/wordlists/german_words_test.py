"""The German list put together: the forms the short-word review drops."""

from fixture import check, finish, german_affixes
from wordlists.german import words

# The short-word review's drops take the forms of their capitalised
# headwords along, but for fragments of other words.
drops = {"rom": "name", "aug": "fragment", "gäb": "informal"}
check("short drop forms", words.short_drop_forms(drops, [("Rom", "S"), ("Aug", "E"), ("gäb", "E")], german_affixes()),
      {"roms"})

finish()
