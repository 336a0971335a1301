"""--verify, the offline check of the written lists against the rules, and
--sample, entries drawn at random for judging the rules by hand."""

import codecs
import os
import random
import re
import subprocess
import sys

from .english import ENGLISH_BASES_REVIEW, ENGLISH_FORMS_REVIEW, ENGLISH_INFLECTIONS_REVIEW, ENGLISH_SIZE_REVIEW, ENGLISH_VARIANTS_REVIEW, base_fault, english_dropped, english_source_words, english_words, inflection_fault, unreviewed_form
from .files import read_lines
from .german.names import german_sources
from .letters import LANGUAGES, MAX_LENGTH, MIN_LENGTH, MIN_WORDS_PER_LENGTH, by_length_counts, playable
from .reviews import Exclusions, Review, ShortReview
from .russian import russian_expanded, russian_sources
from .system import OUT, ROOT


def verify_file(path, language):
    """The first fault of a word list, or None."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        return f"cannot read: {error.strerror}"
    if data.startswith(codecs.BOM_UTF8):
        return "starts with a byte-order mark"
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        return f"not UTF-8 at byte {error.start}"
    if "\r" in text:
        return "has a carriage return"
    if not text.endswith("\n"):
        return "the last word has no line feed after it"
    table = LANGUAGES[language]
    consonants = table["consonants"]
    letters = consonants + table["vowels"]

    def not_playable(at):
        start = text.rfind("\n", 0, at) + 1
        word = text[start:text.find("\n", at)]
        return f"line {text.count(chr(10), 0, start) + 1}: {word!r} is not a playable word"

    # Whole-text searches, each at C speed; a word-by-word loop is slow on the
    # Russian list.
    end = re.compile(f"[{letters}\\n]*").match(text).end()
    if end != len(text):
        return not_playable(end)
    for fault in (re.compile("^\\n", re.M), re.compile(f"^[{consonants}]+$", re.M),
                  re.compile(f"^[^\\n]{{{MAX_LENGTH + 1},}}$|^[^\\n]{{1,{MIN_LENGTH - 1}}}$", re.M)):
        found = fault.search(text)
        if found:
            return not_playable(found.start())
    words = text[:-1].split("\n")
    if not all(map(str.__lt__, words, words[1:])):
        number = next(n for n in range(1, len(words)) if not words[n - 1] < words[n])
        return f"line {number + 1}: {words[number]!r} is out of order or repeated"
    fragments = sorted(set(words) & table["fragments"])
    if fragments:
        return f"{fragments[0]!r} is a fragment, not a word"
    review = ShortReview(language)
    unreviewed = next((w for w in words if not review.ships(w)), None)
    if unreviewed is not None:
        return f"{unreviewed!r} is not a reviewed keep in {review.path}"
    excluded = Exclusions(language)
    word = excluded.first_in_text(text)
    if word is not None:
        return f"{word!r} is left out by {excluded.entry_of(word)!r} in {excluded.path}"
    counts = by_length_counts(words)
    few = [n for n in range(MIN_LENGTH, MAX_LENGTH + 1) if counts[n] < MIN_WORDS_PER_LENGTH]
    if few:
        return f"{counts[few[0]]} words of length {few[0]}, fewer than {MIN_WORDS_PER_LENGTH}"
    if language == "english":
        word = unreviewed_form(words, english_dropped(), Review(ENGLISH_FORMS_REVIEW))
        if word is not None:
            return f"{word!r} is a form of a dropped word and not a reviewed keep in {ENGLISH_FORMS_REVIEW}"
        for path in (ENGLISH_VARIANTS_REVIEW, ENGLISH_SIZE_REVIEW):
            dropped = Review(path).drop
            word = next((w for w in words if w in dropped), None)
            if word is not None:
                return f"{word!r} is dropped by {path}"
        fault = (base_fault(words, Review(ENGLISH_BASES_REVIEW)) or
                 inflection_fault(words, Review(ENGLISH_INFLECTIONS_REVIEW)))
        if fault is not None:
            return fault
    return None


def verify(directory, languages):
    failed = False
    for language in languages:
        path = os.path.join(directory, language + ".txt")
        fault = verify_file(path, language)
        if fault:
            print(f"{path}: {fault}", file=sys.stderr)
            failed = True
    return not failed


def sample(count=200, seed=1, since=None):
    """Prints `count` kept and dropped entries of each language's filters,
    drawn at random with a fixed seed, for judging them by hand: English
    and German entries of the sources against the shipped lists, Russian headwords without affix flags
    (words against abbreviations and compound parts). With `since` (a git
    revision) it also prints entries each list ships that it did not ship
    at that revision."""
    rng = random.Random(seed)

    def show(title, kept, dropped):
        kept, dropped = sorted(kept), sorted(dropped)
        print(f"{title}: {len(kept)} kept, {len(dropped)} dropped")
        print("kept: " + " ".join(sorted(rng.sample(kept, min(count, len(kept))))))
        print("dropped: " + " ".join(sorted(rng.sample(dropped, min(count, len(dropped))))))

    shipped = set(read_lines(os.path.join(OUT, "english.txt")))
    candidates = set(playable(set(english_words()) | english_source_words(), "english"))
    show("English words of the sources", candidates & shipped, candidates - shipped)
    lower, kept, dropped = german_sources()
    shipped = set(read_lines(os.path.join(OUT, "german.txt")))
    candidates = set(playable(lower | kept | dropped, "german"))
    show("German entries of the sources", candidates & shipped, candidates - shipped)
    entries, affixes, abbreviations = russian_sources()
    flagless = playable({stem for stem, flags in entries if not flags} - abbreviations, "russian")
    show("Russian headwords without affix flags", flagless, playable(abbreviations, "russian"))
    shipped = set(read_lines(os.path.join(OUT, "russian.txt")))
    candidates = russian_expanded(entries, affixes)
    show("Russian forms of the source", candidates & shipped, candidates - shipped)
    if since is not None:
        for language in LANGUAGES:
            path = f"dictionary/{language}.txt"
            old = subprocess.run(["git", "-C", ROOT, "show", f"{since}:{path}"], capture_output=True, text=True)
            if old.returncode != 0:
                sys.exit(f"git cannot give {path} at {since!r}: {old.stderr.strip()}")
            added = sorted(set(read_lines(os.path.join(OUT, language + ".txt"))) - set(old.stdout.split("\n")))
            print(f"{language} entries added since {since}: {len(added)}")
            print("added: " + " ".join(sorted(rng.sample(added, min(count, len(added))))))
