"""What the game can play: the rising letters of each language, the word
lengths, and the filter every list passes."""


MIN_LENGTH = 2
MAX_LENGTH = 16
# Every length keeps at least this many words, so the zircon word of every
# level and the bonus word are drawn from a real choice.
MIN_WORDS_PER_LENGTH = 20

# The rising letters of each language (consonants, then vowels) in lower case.
LANGUAGES = {
    "english": {
        "consonants": "bcdfghjklmnpqrstvwxz",
        "vowels": "aeiouy",
        "fragments": set(),
    },
    "russian": {
        "consonants": "бвгджзйклмнпрстфхцчшщъь",
        "vowels": "аеиоуыэюяё",
        # Pieces of abbreviations and phrases, not words of their own.
        "fragments": {"ед", "ул", "га"},
    },
    "german": {
        "consonants": "bcdfghjklmnpqrstvwxzß",
        "vowels": "aeiouyäüö",
        # Pieces of Latin, French and English phrases (ad hoc, de facto, et al.).
        "fragments": {"ad", "co", "de", "eo", "et", "tu"},
    },
}


def playable(words, language, exclusions=None):
    table = LANGUAGES[language]
    letters = set(table["consonants"] + table["vowels"])
    vowels = set(table["vowels"])
    kept = set()
    for word in words:
        if not MIN_LENGTH <= len(word) <= MAX_LENGTH:
            continue
        if not set(word) <= letters or not set(word) & vowels:
            continue
        if word in table["fragments"]:
            continue
        if exclusions is not None and exclusions.matches(word):
            continue
        kept.add(word)
    return sorted(kept)


def by_length_counts(words):
    counts = [0] * (MAX_LENGTH + 1)
    for word in words:
        if len(word) <= MAX_LENGTH:
            counts[len(word)] += 1
    return counts
