"""The German names of people and companies that are ordinary words."""

from fixture import check, finish, german_affixes, write
from wordlists.german import names
from wordlists.reviews import Review

# A name of the people or company lists is an ordinary word only by
# evidence names lack: a lower-case entry, a form of a headword with a
# flag no name has (plural, feminine, compound part), a sense shared with
# an unmarked noun in OpenThesaurus, or a keep in the review; a review
# drop wins over the flags.
entries = [("Fischer", "FNSm"), ("Johann", "TS"), ("Georg", "EST"), ("Augen", "hij"), ("Pizza", "Sm"),
           ("Mozilla", "Sm"), ("Kranich", "EPS"), ("Gabel", "N")]
forms = names.word_forms(entries, german_affixes())
senses = names.openthesaurus_senses(["# comment", "Kranich (ugs.);Lufthansa", "Ölkanne;Kanne",
                                     "Forke;Gabel"], {"kranich", "gabel"})
review = Review(write("names.txt", "armbrust\tkeep\nmozilla\tdrop\tbrand\n"))
for entry, name, want in [("fischer", "fischer", True), ("fischern", "fischern", True), ("johann", "johann", False),
                          ("johannes", "johann", False), ("georg", "georg", False), ("george", "georg", False),
                          ("auges", "auge", True), ("pizza", "pizza", True), ("kurt", "kurt", True),
                          ("lufthansa", "lufthansa", False), ("forke", "forke", True), ("armbrust", "armbrust", True),
                          ("mozilla", "mozilla", False), ("mozillas", "mozilla", False)]:
    why = names.name_entry_is_word(entry, name, {"kurt"}, forms, senses, review)
    check(f"name {entry} is a word", why is not None, want)

finish()
