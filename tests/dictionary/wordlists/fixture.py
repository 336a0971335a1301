"""What the tests of tools/wordlists/ share: NAME_test.py tests the module
NAME (german_NAME_test.py german/NAME), with rules that need no dictionary
packages. Import this before any module of the package. A test runs by
hand from any folder (the source tree is found from this file), e.g.
    python3 tests/dictionary/wordlists/english_test.py
and tests/dictionary/generator_test.sh runs them all."""

import atexit
import contextlib
import importlib
import os
import pkgutil
import shutil
import sys
import tempfile

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TOOLS = os.path.join(SOURCE_ROOT, "tools")
work = tempfile.mkdtemp(prefix="zw-wordlists-")
atexit.register(shutil.rmtree, work, ignore_errors=True)

# No case may read an installed package or run a program: every path of
# the machine the generator reads lies under a folder that does not exist,
# and no program is found, whatever this machine has installed.
os.environ["ZW_SYSTEM_ROOT"] = os.path.join(work, "no-system")
os.environ["PATH"] = os.path.join(work, "no-programs")
sys.path.insert(0, TOOLS)

import wordlists  # noqa: E402
from wordlists import system  # noqa: E402
from wordlists.german.paradigms import read_noun_paradigms  # noqa: E402
from wordlists.hunspell import Affixes  # noqa: E402

# Every module of the package, imported now so that the replacement below
# reaches each one's copy of ensure_packages.
MODULES = [importlib.import_module(m.name) for m in pkgutil.walk_packages(wordlists.__path__, "wordlists.")]


def no_install():
    raise AssertionError("a case asked for the dictionary packages")


install = system.ensure_packages
for module in MODULES:
    if getattr(module, "ensure_packages", None) is install:
        module.ensure_packages = no_install

failures = []


def check(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def write(name, text):
    path = os.path.join(work, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


@contextlib.contextmanager
def patched(module, name, value):
    """`module`.`name` is `value` inside the block: patch the module whose
    functions look the name up, not one that imported it."""
    old = getattr(module, name)
    setattr(module, name, value)
    try:
        yield value
    finally:
        setattr(module, name, old)


def finish():
    """Ends the test: its failures, or an ok line."""
    name = os.path.basename(sys.argv[0])
    if failures:
        sys.exit("\n".join([f"FAIL: {name}: {f}" for f in failures]))
    print(f"{name} ok")


def paradigm(noun, singular, plural="-"):
    """A line of german-noun-paradigms.txt."""
    return f"{noun}\t{singular}\t{plural}"


def german_paradigms():
    """A table of German noun paradigms, read by german.paradigms: old
    datives, ss and ß, nouns of two readings (Bank, Band, Steuer, Mark),
    nominalised infinitives and compounds."""
    return read_noun_paradigms([
        "# comment",
        paradigm("rad", "rad rads rade rad", "räder räder rädern räder"),
        paradigm("tisch", "tisch tischs tische tisch", "tische tische tischen tische"),
        paradigm("fluss", "fluss flusses flusse fluss", "flüße flüsse flüssen flüsse"),
        paradigm("marsch", "marsch marschs marsche marsch", "märsche märsche märschen märsche"),
        paradigm("bank", "bank bank bank bank", "bänke bänke bänken bänke"),
        paradigm("miete", "miete miete miete miete", "mieten mieten mieten mieten"),
        paradigm("mieten", "mieten mietens mieten mieten"),
        paradigm("entwischen", "entwischen entwischens entwischen entwischen"),
        paradigm("spiel", "spiel spiels spiele spiel", "spiele spiele spielen spiele"),
        paradigm("schütze", "schütze schützen schützen schützen", "schützen schützen schützen schützen"),
        paradigm("scharfschütze", "scharfschütze scharfschützen scharfschützen scharfschützen",
                 "scharfschützen scharfschützen scharfschützen scharfschützen"),
        paradigm("dach", "dach dachs dache dach", "dächer dächer dächern dächer"),
        paradigm("dachs", "dachs dachses dachse dachs", "dachse dachse dachsen dachse"),
        paradigm("gen", "gen gens gen gen", "gene gene genen gene"),
        paradigm("schaft", "schaft schafts schafte schaft", "schäfte schäfte schäften schäfte"),
        paradigm("span", "span spans spane span", "späne späne spänen späne"),
        paradigm("band", "band bands bande band", "bänder bänder bändern bänder"),
        paradigm("sammelband", "sammelband sammelbands sammelbande sammelband",
                 "sammelbänder sammelbänder sammelbändern sammelbänder"),
        paradigm("meer", "meer meers meere meer", "meere meere meeren meere"),
        paradigm("steuer", "steuer steuers steuer steuer", "steuern steuern steuern steuern"),
        paradigm("mark", "mark mark marke mark", "marken marken marken marken"),
        paradigm("rat", "rat rats rate rat", "räte räte räten räte"),
        paradigm("rate", "rate rate rate rate", "raten raten raten raten"),
        paradigm("adel", "adel adels adel adel", "adel adel adeln adel"),
        paradigm("fahrrad", "fahrrad fahrrads fahrrade fahrrad", "fahrräder fahrräder fahrrädern fahrräder")],
        "paradigms.txt")


def german_noun_headwords():
    """de_DE headwords of nouns of german_paradigms() with their flags, and
    the affixes of the flags."""
    aff = write("nouns.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\nSFX T Y 1\nSFX T 0 es .\nSFX E Y 1\nSFX E 0 e .\n"
                "SFX N Y 1\nSFX N 0 n .\nSFX P Y 1\nSFX P 0 en .\n")
    headwords = {"rad": ["TSmij"], "räder": ["Nm"], "bank": ["Pmij"], "bänke": ["Nm"], "band": ["STmij"],
                 "bände": ["Nm"], "bänder": ["Nmij"], "steuer": ["Smij"], "mark": ["EPTm"], "rat": ["TSEPm"],
                 "spiel": ["STEPm"], "marsch": ["ST"], "tisch": ["EPST"], "mieten": ["Sm"], "dachs": ["Tm"],
                 "gen": ["Sm"], "schaft": ["STm"]}
    return headwords, Affixes(aff)


def german_affixes():
    """de_DE-like affixes: S (-s), N (-n), E (-e), T (-es)."""
    return Affixes(write("de.aff", "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\nSFX N Y 1\nSFX N 0 n .\nSFX E Y 1\n"
                                   "SFX E 0 e .\nSFX T Y 1\nSFX T 0 es .\n"))
