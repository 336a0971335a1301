"""Where the word-list generator finds things: the project's folders, the
files of the Debian packages it reads, and the npm cache of the fetch steps.

ZW_SYSTEM_ROOT, when set, stands for / in every installed path. The
generator's tests point it at a folder that does not exist, so that a rule
that reaches an installed package fails there on every machine, whether the
package is installed or not."""

import os
import subprocess

SYSTEM_ROOT = os.environ.get("ZW_SYSTEM_ROOT")


def installed(path):
    """The absolute `path`, under ZW_SYSTEM_ROOT when it is set."""
    return os.path.join(SYSTEM_ROOT, path.lstrip("/")) if SYSTEM_ROOT else path


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "dictionary")
EXCLUSIONS = os.path.join(ROOT, "tools", "exclusions")

# The packages whose versions LICENSES.md names; tools/install-deps.sh
# dictionaries installs them.
PACKAGES = ["scowl", "hunspell-ru", "hunspell-de-de", "wngerman", "hunspell", "openthesaurus-de-text",
            "iso-codes", "libgeonames-common", "kgeography-data", "wordnet-base", "trans-de-en"]

SCOWL_DIR = installed("/usr/share/dict/scowl")
WORDNET_DIR = installed("/usr/share/wordnet")
RU_DIC = installed("/usr/share/hunspell/ru_RU.dic")
DE_DIC = installed("/usr/share/hunspell/de_DE.dic")
NGERMAN = installed("/usr/share/dict/ngerman")
OPENTHESAURUS = installed("/usr/share/openthesaurus-de/openthesaurus.txt")
# The German-English dictionary of TU Chemnitz.
TRANS_DE_EN = installed("/usr/share/trans/de-en")
# German (and original) names of countries and their regions.
ISO_PLACES = [installed("/usr/share/locale/de/LC_MESSAGES/iso_3166-1.mo"),
              installed("/usr/share/locale/de/LC_MESSAGES/iso_3166-2.mo")]
GEONAMES_DE = installed("/usr/share/locale/de/LC_MESSAGES/geonames.mo")
KGEOGRAPHY_DE = installed("/usr/share/locale/de/LC_MESSAGES/kgeography.mo")
KGEOGRAPHY_MAPS = installed("/usr/share/kgeography")
# igerman98 with Franz Michael Baumann's additions. Installing its package
# would replace de_DE, which the rules read, so the generator downloads this
# version once and unpacks it into the cache instead (its hash checked).
FRAMI_PACKAGE = ("hunspell-de-de-frami", "1:7.5.0-1",
                 "06c08d9a62ec8c01322018dc6b1a424f2e6b046690628b8be9fda69bbcf95394")
FRAMI_DIC = "usr/share/hunspell/de_DE_frami.dic"
# The judges of OpenCorpora's lemmas that ru_RU lacks (two must attest a
# lemma): Russian-side dictionaries read from their pinned Debian packages, downloaded once into
# the cache by --fetch-russian (their hashes checked): (package, version,
# SHA-256, dictd text). FreeDict's X-Russian dictionaries are built from
# Wiktionary (CC-BY-SA 3.0); Mueller's English-Russian dictionary is GPL-2+.
RUSSIAN_JUDGES = [
    ("dict-freedict-deu-rus", "2022.12.07-2", "4b22cb629c69bef67597e349c60949117db97c11a1cd289316373080a8314c58",
     "usr/share/dictd/freedict-deu-rus.dict.dz"),
    ("dict-freedict-ell-rus", "2022.12.07-2", "f98cfbe2cdcca2e822597e098523ef618a84f666b77cd407cb53dec55f8b3f88",
     "usr/share/dictd/freedict-ell-rus.dict.dz"),
    ("dict-freedict-fra-rus", "2022.12.07-2", "44b1553f0fb5c10e7fec84456db95a43ab018fa28e0b99f98c387cd7cff57ed6",
     "usr/share/dictd/freedict-fra-rus.dict.dz"),
    ("dict-freedict-ita-rus", "2022.12.07-2", "2bc03de04149b4dcd52f494c6895d1d736b3ff749fa857cd016a2dab34b28653",
     "usr/share/dictd/freedict-ita-rus.dict.dz"),
    ("dict-freedict-nld-rus", "2022.12.07-2", "a3a9dd7f944b399e067ae9747cc68d8603757a1fdfe5443910d3849013419ee0",
     "usr/share/dictd/freedict-nld-rus.dict.dz"),
    ("dict-freedict-pol-rus", "2022.12.07-2", "59d869ddbb1ecced7ba6e50a014633ec1f390eee26aab88caeecfa5f78df8a24",
     "usr/share/dictd/freedict-pol-rus.dict.dz"),
    ("dict-freedict-swe-rus", "2022.12.07-2", "ed70a58a9f34a9ae77ce64d710f842767951455328bde8b61a6c24e9f69771e3",
     "usr/share/dictd/freedict-swe-rus.dict.dz"),
    ("mueller7-dict", "2002.02.27-13", "0f7f184219bc99f680ee41149fcb132e0a659897a6fea9279a18399bea2b4c6f",
     "usr/share/dictd/mueller7.dict.dz"),
]
NPM_CACHE = installed(os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                                   "zircon-word-dictionaries"))


def ensure_packages():
    subprocess.run([os.path.join(ROOT, "tools", "install-deps.sh"), "dictionaries"], check=True)


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout
