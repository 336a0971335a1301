"""The hand reviews (word<TAB>keep, word<TAB>drop<TAB>reason), the review of
every short word, and the exclusion files of slurs and obscenities."""

import os
import re
import sys

from .files import read_lines, read_word_file
from .system import EXCLUSIONS


class Exclusions:
    """The entries of tools/exclusions/LANGUAGE.txt: a word, or a word with
    '*' at its end (every word starting with it), at its start (ending with
    it) or at both (holding it); a word after '!' is spared, kept though an
    entry would catch it. The generated LANGUAGE-forms.txt beside it adds
    every form of the whole-word entries (one word a line)."""

    def __init__(self, language, forms=None):
        self.path = os.path.join(EXCLUSIONS, language + ".txt")
        self.forms_path = os.path.join(EXCLUSIONS, language + "-forms.txt")
        words = read_word_file(self.path)
        self.spared = {w[1:] for w in words if w.startswith("!")}
        self.entries = [w for w in words if not w.startswith("!")]
        if forms is None:
            forms = set(read_word_file(self.forms_path)) if os.path.exists(self.forms_path) else set()
        self.set_forms(forms)
        parts = []
        for entry in self.entries:
            core = re.escape(entry.strip("*"))
            if not core or "*" in entry.strip("*"):
                sys.exit(f"{self.path}: bad entry {entry!r}")
            starts, ends = entry.startswith("*"), entry.endswith("*")
            parts.append(("" if starts else "^") + core + ("" if ends else "$"))
        self.pattern = re.compile("|".join(parts)) if parts else None

    def set_forms(self, forms):
        self.forms = set(forms) - self.spared

    def whole_words(self):
        return {entry for entry in self.entries if "*" not in entry}

    def matches(self, word):
        if word in self.spared:
            return False
        return word in self.forms or (self.pattern is not None and self.pattern.search(word) is not None)

    def first_in_text(self, text):
        """The first word of `text` (words each followed by a line feed) that
        an entry or a form leaves out, or None."""
        lines = "\n" + text
        starts = []  # where the first line each entry or form leaves out starts
        for entry in self.entries:
            core = entry.strip("*")
            key = ("" if entry.startswith("*") else "\n") + core + ("" if entry.endswith("*") else "\n")
            at = lines.find(key)
            while at >= 0 and (not starts or at < min(starts)):
                start = lines.rfind("\n", 0, at + 1) + 1
                if lines[start:lines.index("\n", start)] not in self.spared:
                    starts.append(start)
                    break
                at = lines.find(key, at + 1)
        starts += [lines.index("\n" + form + "\n") + 1 for form in self.forms & set(text.split("\n"))]
        if not starts:
            return None
        first = min(starts)
        return lines[first:lines.index("\n", first)]

    def entry_of(self, word):
        """The first entry that leaves `word` out (the forms file's name for a
        generated form), or None."""
        if word in self.spared:
            return None
        for entry in self.entries:
            core = entry.strip("*")
            starts, ends = entry.startswith("*"), entry.endswith("*")
            if ((starts and ends and core in word) or (starts and not ends and word.endswith(core)) or
                    (ends and not starts and word.startswith(core)) or word == core):
                return entry
        return os.path.basename(self.forms_path) if word in self.forms else None


SHORT_MAX = 3


class Review:
    """A hand review of words: word<TAB>keep or word<TAB>drop<TAB>reason,
    '#' starts a comment line. A missing file reviews nothing."""

    def __init__(self, path):
        self.path = path
        self.keep, self.drop = set(), {}
        if not os.path.exists(self.path):
            return
        for number, line in enumerate(read_lines(self.path), 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            word = fields[0]
            if word in self.keep or word in self.drop:
                sys.exit(f"{self.path}:{number}: {word!r} is reviewed twice")
            if fields[1:] == ["keep"]:
                self.keep.add(word)
            elif len(fields) == 3 and fields[1] == "drop" and fields[2].isalpha():
                self.drop[word] = fields[2]
            else:
                sys.exit(f"{self.path}:{number}: expected word<TAB>keep or word<TAB>drop<TAB>reason, got {line!r}")


class ShortReview(Review):
    """tools/exclusions/short-LANGUAGE.txt, the hand review of every word of
    2 and 3 letters. A short word ships only when its review says keep."""

    def __init__(self, language):
        super().__init__(os.path.join(EXCLUSIONS, f"short-{language}.txt"))

    def ships(self, word):
        return len(word) > SHORT_MAX or word in self.keep

    def apply(self, words):
        """The words without the short ones the review does not keep; prints the unreviewed ones."""
        unreviewed = [w for w in words if len(w) <= SHORT_MAX and w not in self.keep and w not in self.drop]
        if unreviewed:
            print(f"{self.path}: {len(unreviewed)} short words are not reviewed and left out: " +
                  " ".join(unreviewed), file=sys.stderr)
        return [w for w in words if self.ships(w)]


def report_exclusions(exclusions, removed):
    """Prints what each exclusion entry removes, for reviewing the file."""
    by_entry = {entry: [] for entry in exclusions.entries + [os.path.basename(exclusions.forms_path)]}
    for word in sorted(removed):
        by_entry[exclusions.entry_of(word)].append(word)
    print(f"{exclusions.path}: {len(removed)} words left out", file=sys.stderr)
    for entry, words in by_entry.items():
        print(f"  {entry}: " + (" ".join(words) if words else "(nothing)"), file=sys.stderr)


def hand_additions(path, words):
    """The words of the hand-added word file at path; names those `words`
    holds already, as the additions are for words no source has."""
    added = set(read_word_file(path))
    stale = sorted(added & set(words))
    if stale:
        print(f"{path} adds words the sources hold: " + " ".join(stale), file=sys.stderr)
    return added
