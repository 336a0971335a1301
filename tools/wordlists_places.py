"""German place names from Debian packages, for the place check of the
German word list: the German catalogue of libgeonames-common (cities of the
world, their regions and the countries, as German speakers write them), the
maps of kgeography-data with their German translations (rivers, lakes,
seas and oceans, regions and their capitals), and the reviewed hand list
tools/exclusions/german-landscapes.txt for the landscapes, mountains,
islands, lakes and landmarks that neither holds."""

import functools
import gettext
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

from wordlists_system import installed

GEONAMES_DE = installed("/usr/share/locale/de/LC_MESSAGES/geonames.mo")
KGEOGRAPHY_DE = installed("/usr/share/locale/de/LC_MESSAGES/kgeography.mo")
KGEOGRAPHY_MAPS = installed("/usr/share/kgeography")
# The kgeography map of the world's waters; the other maps name regions.
KGEOGRAPHY_WATERS = "waters_world-class.kgm"


def read_catalog(path):
    """The messages of a gettext catalogue: msgid (with its context before
    a \\x04) -> translation."""
    try:
        with open(path, "rb") as f:
            return gettext.GNUTranslations(f)._catalog
    except OSError as error:  # also how gettext reports a bad magic number, version or offset
        reason = error.strerror or str(error)
    except struct.error:  # a header or table cut short
        reason = "the file is cut short"
    except (UnicodeError, LookupError) as error:  # text not in the named charset, or an unknown charset
        reason = str(error)
    sys.exit(f"{path}: cannot read the catalogue: {reason}")


def geonames_names(path=GEONAMES_DE):
    """(kind, German name) of the catalogue of libgeonames-common: its keys
    are GeoNames ids of cities (2618425: Kopenhagen), country codes (DK:
    Dänemark) and region codes (DE.15: Thüringen)."""
    names = []
    for key, name in read_catalog(path).items():
        if not isinstance(key, str) or not key or not isinstance(name, str):
            continue  # the header
        kind = "city" if key.isdigit() else "region" if "." in key else "country"
        names.append((kind, name))
    return names


def kgeography_names(catalog_path=KGEOGRAPHY_DE, maps=KGEOGRAPHY_MAPS):
    """(kind, German name) of the divisions of kgeography's maps and of
    their capitals: "water" on the map of waters, else "region" and
    "capital". A division marked <ignore>yes</ignore> is none (Water,
    Coast, Frontier). A name the catalogue does not translate is the same
    in German (Ankara)."""
    catalog = read_catalog(catalog_path)
    names = []
    try:
        files = sorted(f for f in os.listdir(maps) if f.endswith(".kgm"))
    except OSError as error:
        sys.exit(f"{maps}: cannot list the maps: {error.strerror}")
    if not files:
        sys.exit(f"{maps}: no kgeography maps")
    for name in files:
        path = os.path.join(maps, name)
        try:
            root = ElementTree.parse(path).getroot()
        except (OSError, ElementTree.ParseError) as error:
            sys.exit(f"{path}: cannot read the map: {error}")
        for division in root.iter("division"):
            if (division.findtext("ignore") or "").strip() == "yes":
                continue
            parts = [("water" if name == KGEOGRAPHY_WATERS else "region", division.findtext("name"))]
            parts.append(("capital", division.findtext("capital")))
            for kind, english in parts:
                english = (english or "").strip()
                if english:
                    names.append((kind, catalog.get(f"{name}\x04{english}", english)))
    return names


@functools.lru_cache(maxsize=None)
def debian_place_names():
    """The names of both Debian gazetteers: (kind, name)."""
    return geonames_names() + kgeography_names()


def names_with_words(names, words):
    """The lines kind<TAB>name of the names with a capitalised part of two
    letters or more that `words` (lower case) holds, each once, sorted."""
    lines = set()
    for kind, name in names:
        if any(part[:1].isupper() and len(part) >= 2 and part.lower() in words
               for part in re.findall(r"[^\W\d_]+", name)):
            lines.add(f"{kind}\t{name}")
    return sorted(lines)


# First parts that make a part of a place of a place (Nordfriesland,
# Westsibirien, Oberrhein, Hochschwarzwald).
PLACE_PREFIXES = ("nord", "süd", "ost", "west", "nordost", "nordwest", "südost", "südwest", "mittel", "ober",
                  "unter", "nieder", "hoch", "hinter", "vorder", "inner", "klein", "groß", "zentral")
# Last parts that make a place of a place (Panamakanal, Formosastraße, Niltal);
# not -gebiet, -insel: Alpengebiet, Karibikinsel are ordinary compounds.
PLACE_FEATURES = ("see", "meer", "kanal", "gebirge", "straße", "bucht", "golf", "delta", "tal")


def compound_place(word, places):
    """Whether a word in lower case is a compound place name: one of the
    places (lower case, none an ordinary word) after a first part of
    PLACE_PREFIXES, or one of the places, with or without a linking s,
    before a last part of PLACE_FEATURES; either in the genitive too."""
    for base in (word, word[:-1] if word.endswith("s") else None, word[:-2] if word.endswith("es") else None):
        if not base:
            continue
        if any(base.startswith(prefix) and base[len(prefix):] in places for prefix in PLACE_PREFIXES):
            return True
        for feature in PLACE_FEATURES:
            head = base[:-len(feature)]
            if base.endswith(feature) and (head in places or (head.endswith("s") and head[:-1] in places)):
                return True
    return False
