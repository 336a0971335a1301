"""The fetch steps: the obscene-word list of the profanity package."""

import os

from fixture import check, failures, finish, work, write
from wordlists import fetch

# The obscene-word list is read from the package's JavaScript Map, trailing
# commas and all; a missing language is an error naming the file.
js = os.path.join(work, "profanity", "dist", "data")
os.makedirs(js)
write(os.path.join(js, "profane-words.js"), 'exports.profaneWords = new Map([\n  [\n    "en",\n    [\n      "bad",\n'
      '    ],\n  ],\n  [\n    "de",\n    [\n      "fick",\n      "ficks",\n    ],\n  ],\n]);\n')
check("profanity words", fetch.profanity_words(os.path.join(work, "profanity")), ["fick", "ficks"])
try:
    fetch.profanity_words(os.path.join(work, "profanity"), "ru")
    failures.append("a missing language was accepted")
except ValueError as error:
    check("missing language", "profane-words.js" in str(error), True)

finish()
