"""The exclusion files and the short-word reviews."""

from fixture import check, failures, finish, patched, work, write
from wordlists import reviews

with patched(reviews, "EXCLUSIONS", work):
    # Exclusions: a spared word stays though a pattern catches it; a
    # generated form is left out; the text check skips spared words.
    write("english.txt", "# comment\n*bad*\nbadge\n!badger\n")
    write("english-forms.txt", "# generated\nbadges\nworse\n")
    excluded = reviews.Exclusions("english")
    for word, want in [("bad", True), ("notbadly", True), ("badger", False), ("worse", True), ("good", False)]:
        check(f"matches {word}", excluded.matches(word), want)
    check("first in text", excluded.first_in_text("badger\ngood\nworse\nzbadz\n"), "worse")
    check("first in text, none", excluded.first_in_text("badger\ngood\n"), None)
    check("entry of a form", excluded.entry_of("worse"), "english-forms.txt")

    # Short-word reviews: keep ships, drop and unlisted words do not; a bad
    # line is refused with its file and line.
    write("short-english.txt", "# reviewed\nox\tkeep\nzo\tdrop\tnonword\n")
    review = reviews.ShortReview("english")
    check("reviewed", review.apply(["ox", "zo", "qi", "oxen"]), ["ox", "oxen"])
    write("short-english.txt", "ox\tkeep\nzo\tdrop\n")
    try:
        reviews.ShortReview("english")
        failures.append("a drop without reason was accepted")
    except SystemExit as error:
        check("bad review line", "short-english.txt:2:" in str(error), True)

finish()
