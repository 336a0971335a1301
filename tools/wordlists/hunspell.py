"""hunspell dictionaries: reading .dic and .aff files, expanding a stem into
its word forms, and asking the hunspell program what it accepts.

The expander takes every stem of the .dic file with every prefix and suffix
rule of the .aff file that its flags name and whose condition it meets:

    cd tools && python3 -m wordlists.hunspell DIC > forms.txt

It handles the affix files of plain inflecting dictionaries: single-character
flags, SFX and PFX rules (with cross products), conditions of letters, '.'
and [...] / [^...] groups. It refuses affix files that use what it cannot
expand (continuation classes, flag aliases, compounding, NEEDAFFIX and the
like) rather than give a wrong list, unless read loosely (as the German
rules read de_DE). hunspell's own unmunch silently loses forms on some
dictionaries (ru_RU among them), hence this expander.
"""

import codecs
import functools
import re
import subprocess
import sys

from .files import lines_text, read_lines


# Directives that change which forms exist and that this expander does not
# implement.
UNSUPPORTED = {"AF", "AM", "PSEUDOROOT", "FULLSTRIP", "COMPLEXPREFIXES", "LEMMA_PRESENT", "SUBSTANDARD"}
# Directives that restrict forms or build compounds: without them the
# expansion gives more forms than hunspell accepts (a stem that needs an
# affix, half of a circumfix), never fewer, and no compounds.
RESTRICTING = {"NEEDAFFIX", "CIRCUMFIX", "ONLYINCOMPOUND", "FORBIDDENWORD", "COMPOUNDFLAG", "COMPOUNDBEGIN",
               "COMPOUNDMIDDLE", "COMPOUNDEND", "COMPOUNDRULE", "COMPOUNDPERMITFLAG"}


class AffixError(Exception):
    pass


def _compile_condition(condition, suffix):
    """A regular expression matching a stem whose end (suffix rules) or start
    (prefix rules) meets the hunspell condition."""
    if condition == ".":
        return None
    pattern = ""
    i = 0
    while i < len(condition):
        c = condition[i]
        if c == "[":
            end = condition.find("]", i)
            if end < 0:
                raise AffixError(f"unclosed [ in condition {condition!r}")
            group = condition[i + 1:end]
            negate = group.startswith("^")
            letters = group[1:] if negate else group
            pattern += "[" + ("^" if negate else "") + re.escape(letters) + "]"
            i = end + 1
        elif c == ".":
            pattern += "."
            i += 1
        else:
            pattern += re.escape(c)
            i += 1
    return re.compile(("(?:" + pattern + ")$") if suffix else ("^(?:" + pattern + ")"))


class Rule:
    def __init__(self, suffix, strip, add, condition):
        self.suffix = suffix
        self.strip = "" if strip == "0" else strip
        add, _, self.continuation = add.partition("/")
        self.add = "" if add == "0" else add
        self.condition = _compile_condition(condition, suffix)

    def apply(self, stem):
        """The form of `stem` under this rule, or None when it does not apply."""
        if self.condition is not None and not self.condition.search(stem):
            return None
        if self.suffix:
            if not stem.endswith(self.strip) or len(self.strip) >= len(stem) and self.strip:
                return None
            return stem[:len(stem) - len(self.strip)] + self.add
        if not stem.startswith(self.strip) or len(self.strip) >= len(stem) and self.strip:
            return None
        return self.add + stem[len(self.strip):]


class Affixes:
    """The affix rules of an .aff file. With loose=True, affix files that
    restrict forms or build compounds are read too and give a superset of
    the forms (good enough to find every form of a word to leave out)."""

    def __init__(self, aff_path, loose=False):
        self.encoding = "iso8859-1"
        self.rules = {}  # flag -> (suffix, cross product, [Rule])
        with open(aff_path, "rb") as f:
            raw_lines = f.read().split(b"\n")
        for raw in raw_lines:
            if raw.startswith(b"SET "):
                name = raw.split()[1].decode("ascii")
                self.encoding = codecs.lookup({"microsoft-cp1251": "cp1251"}.get(name.lower(), name)).name
        pending = {}
        for number, raw in enumerate(raw_lines, 1):
            line = raw.decode(self.encoding).split("#", 1)[0] if not raw.startswith(b"#") else ""
            fields = line.split()
            if not fields:
                continue
            if fields[0] in UNSUPPORTED or (fields[0] in RESTRICTING and not loose):
                raise AffixError(f"{aff_path}:{number}: {fields[0]} is not supported")
            if fields[0] == "FLAG":
                raise AffixError(f"{aff_path}:{number}: only single-character flags are supported")
            if fields[0] not in ("SFX", "PFX"):
                continue
            suffix = fields[0] == "SFX"
            flag = fields[1]
            if flag not in pending:
                if len(fields) < 4 or fields[2] not in "YN":
                    raise AffixError(f"{aff_path}:{number}: bad affix header")
                pending[flag] = int(fields[3])
                self.rules[flag] = (suffix, fields[2] == "Y", [])
                continue
            if len(fields) < 5:
                raise AffixError(f"{aff_path}:{number}: affix rule without condition")
            if "/" in fields[3] and not loose:
                raise AffixError(f"{aff_path}:{number}: continuation classes are not supported")
            self.rules[flag][2].append(Rule(suffix, fields[2], fields[3], fields[4]))
        for flag, count in pending.items():
            if len(self.rules[flag][2]) != count:
                raise AffixError(f"{aff_path}: flag {flag} announces {count} rules, has {len(self.rules[flag][2])}")

    def forms(self, stem, flags, depth=0):
        """The stem and every form its flags give (continuation classes of
        loosely read files one level deep)."""
        result = {stem}
        prefixed = []
        suffixed = []
        for flag in flags:
            if flag not in self.rules:
                continue
            suffix, cross, rules = self.rules[flag]
            for rule in rules:
                form = rule.apply(stem)
                if form is not None:
                    result.add(form)
                    (suffixed if suffix else prefixed).append((cross, rule, form))
                    if rule.continuation and depth == 0:
                        result |= self.forms(form, rule.continuation, 1)
        for pcross, prule, _ in prefixed:
            if not pcross:
                continue
            for scross, _srule, sform in suffixed:
                if scross:
                    form = prule.apply(sform)
                    if form is not None:
                        result.add(form)
        return result


def read_dic(dic_path, encoding):
    """(stem, flags) of every entry of a .dic file."""
    with open(dic_path, "rb") as f:
        lines = f.read().decode(encoding).splitlines()
    for line in lines[1:]:  # the first line is the entry count
        if not line.strip() or line[0] in "\t#":
            continue
        entry = line.split()[0]
        stem, _, flags = entry.partition("/")
        yield stem, flags


def expand(dic_path, keep=lambda stem, flags: True):
    """Every form of the entries of dic_path for which keep(stem, flags) holds."""
    affixes = Affixes(dic_path[:-4] + ".aff")
    forms = set()
    for stem, flags in read_dic(dic_path, affixes.encoding):
        if keep(stem, flags):
            forms |= affixes.forms(stem, flags)
    return forms


def hunspell_encoding(dic_path):
    """The codec named by the SET line of the .aff beside a .dic file."""
    aff = dic_path[:-4] + ".aff"
    with open(aff, "rb") as f:
        for raw in f:
            line = raw.decode("ascii", errors="replace").strip()
            if line.startswith("SET "):
                name = line.split()[1]
                aliases = {"microsoft-cp1251": "cp1251", "microsoft-cp1252": "cp1252"}
                return codecs.lookup(aliases.get(name.lower(), name)).name
    return "iso8859-1"  # hunspell's default


def hunspell_stems(dic_path):
    """The headwords of a hunspell .dic: the word before the flags, no affix expansion."""
    lines = read_lines(dic_path, hunspell_encoding(dic_path))
    stems = []
    for line in lines[1:]:  # the first line is the word count
        if not line.strip() or line[0] in "\t#":
            continue  # comments (de_DE.dic opens with a tab-indented notice)
        stems.append(line.split()[0].split("/")[0])
    return stems


def hunspell_rejects(words, dic_path):
    """The words that the hunspell program does not accept with dic_path."""
    command = ["hunspell", "-d", dic_path[:-4], "-i", "utf-8", "-l"]
    probe = "zzqxjw"  # no language has this word: hunspell must report it
    result = subprocess.run(command, input=lines_text([probe] + sorted(words)),
                            capture_output=True, text=True, encoding="utf-8", check=True)
    rejected = set(result.stdout.split())
    if probe not in rejected:
        sys.exit("hunspell accepted a made-up word: is " + dic_path + " loaded?")
    return rejected - {probe}


@functools.lru_cache(maxsize=None)
def dic_entries_once(dic_path):
    """(stem, flags) of every entry of a .dic file, read once per run."""
    return tuple(read_dic(dic_path, hunspell_encoding(dic_path)))


@functools.lru_cache(maxsize=None)
def loose_affixes_once(aff_path):
    """The affix rules of an .aff file, read loosely once per run."""
    return Affixes(aff_path, loose=True)


def main():
    if len(sys.argv) != 2 or not sys.argv[1].endswith(".dic"):
        sys.exit(__doc__)
    try:
        forms = expand(sys.argv[1])
    except (AffixError, OSError, UnicodeDecodeError) as error:
        sys.exit(f"wordlists.hunspell: {error}")
    sys.stdout.write("".join(f + "\n" for f in sorted(forms)))



if __name__ == "__main__":
    main()
