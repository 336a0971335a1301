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
NPM_CACHE = installed(os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                                   "zircon-word-dictionaries"))


def ensure_packages():
    subprocess.run([os.path.join(ROOT, "tools", "install-deps.sh"), "dictionaries"], check=True)


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout
