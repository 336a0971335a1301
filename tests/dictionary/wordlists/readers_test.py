"""The readers of gettext catalogues and kgeography's maps, and the Debian
package unpacked into the cache."""

import hashlib
import os
import stat
import struct

from fixture import check, failures, finish, patched, work
from wordlists import readers


def write_mo(name, messages):
    """A gettext catalogue (UTF-8) of msgid -> translation."""
    messages = dict(messages, **{"": "Content-Type: text/plain; charset=UTF-8\n"})
    keys = sorted(messages)
    originals, translations = [k.encode() for k in keys], [messages[k].encode() for k in keys]
    start = 28 + 16 * len(keys)
    tables, data = [], b""
    for strings in (originals, translations):
        table = b""
        for text in strings:
            table += struct.pack("<II", len(text), start + len(data))
            data += text + b"\0"
        tables.append(table)
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write(struct.pack("<7I", 0x950412DE, 0, len(keys), 28, 28 + 8 * len(keys), 0, 0) + b"".join(tables) + data)
    return path


# The German catalogue of libgeonames-common: city ids, country and region codes.
mo = write_mo("geonames.mo", {"2618425": "Kopenhagen", "DE.15": "Thüringen", "DK": "Dänemark"})
check("geonames", sorted(readers.geonames_names(mo)),
      [("city", "Kopenhagen"), ("country", "Dänemark"), ("region", "Thüringen")])
# A catalogue that is missing or spoilt ends the run with its path and why.
with open(mo, "rb") as f:
    catalogue = f.read()
for name, data, want in [("missing", None, "No such file or directory"),
                         ("not a catalogue", b"<html>" + catalogue, "Bad magic number"),
                         ("cut short", catalogue[:12], "cut short"),
                         ("offset past the end", catalogue[:28 + 16 * 4], "File is corrupt"),
                         ("text not in its charset", catalogue.replace("Dänemark".encode(), b"D\xe4nemark\xff"),
                          "can't decode")]:
    path = os.path.join(work, "spoilt.mo")
    if data is None:
        path = os.path.join(work, "nowhere", "geonames.mo")
    else:
        with open(path, "wb") as f:
            f.write(data)
    try:
        readers.geonames_names(path)
        failures.append(f"catalogue {name}: read")
    except SystemExit as error:
        check(f"catalogue {name}", str(error).startswith(f"{path}: cannot read the catalogue: ") and want in str(error),
              True)

# kgeography's maps: divisions and capitals in German, the ignored ones
# (Water, Coast) left out, an untranslated name as it is.
maps = os.path.join(work, "maps")
os.makedirs(maps)
division = "<division><name>{}</name>{}</division>"
with open(os.path.join(maps, "waters_world-class.kgm"), "w", encoding="utf-8") as f:
    f.write("<map>" + division.format("Water", "<ignore>yes</ignore>") +
            division.format("Rhine", "<ignore>allowClickMode</ignore>") + "</map>")
with open(os.path.join(maps, "europe.kgm"), "w", encoding="utf-8") as f:
    f.write("<map>" + division.format("Coast", "<ignore>yes</ignore>") +
            division.format("Denmark", "<capital>Copenhagen</capital>") +
            division.format("Andorra", "<capital>Andorra la Vella</capital>") + "</map>")
mo = write_mo("kgeography.mo", {"waters_world-class.kgm\x04Rhine": "Rhein", "waters_world-class.kgm\x04Water": "Wasser",
                                "europe.kgm\x04Denmark": "Dänemark", "europe.kgm\x04Copenhagen": "Kopenhagen",
                                "europe.kgm\x04Coast": "Küste"})
check("kgeography", sorted(readers.kgeography_names(mo, maps)),
      [("capital", "Andorra la Vella"), ("capital", "Kopenhagen"), ("region", "Andorra"), ("region", "Dänemark"),
       ("water", "Rhein")])
os.makedirs(os.path.join(work, "nomaps"))
try:
    readers.kgeography_names(mo, os.path.join(work, "nomaps"))
    failures.append("a folder without maps was accepted")
except SystemExit as error:
    check("no maps", "nomaps: no kgeography maps" in str(error), True)

# A Debian package downloaded once into the cache, unpacked only when its
# hash is the pinned one. apt-get and dpkg-deb are stand-ins on a PATH of
# this test's own; apt-get writes the "package" it is given in its folder.
programs = os.path.join(work, "programs")
os.makedirs(programs)
for program, body in [("apt-get", 'echo "$ZW_FAKE_DEB" > "pkg_1.0_all.deb"'),
                      ("dpkg-deb", 'mkdir -p "$3/usr/share" && cp "$2" "$3/usr/share/got"')]:
    with open(os.path.join(programs, program), "w") as f:
        f.write("#!/bin/sh\n" + body + "\n")
    os.chmod(os.path.join(programs, program), stat.S_IRWXU)
good = hashlib.sha256(b"package\n").hexdigest()
cache = os.path.join(work, "cache")
old_path = os.environ["PATH"]
with patched(readers, "NPM_CACHE", cache):
    try:
        readers.debian_package("pkg", "1:1.0", good)
        failures.append("debian_package ran without apt-get")
    except SystemExit as error:
        check("no apt-get", str(error), "apt-get download pkg=1:1.0: No such file or directory")
    os.environ["PATH"] = programs + os.pathsep + "/bin:/usr/bin"
    try:
        for content, want in [("spoilt", "refusing the download"), ("package", None)]:
            os.environ["ZW_FAKE_DEB"] = content
            try:
                folder = readers.debian_package("pkg", "1:1.0", good)
                check(f"download of {content}", open(os.path.join(folder, "usr/share/got")).read(), "package\n")
            except SystemExit as error:
                check(f"download of {content}", want is not None and want in str(error), True)
            check(f"nothing but the package left in the cache after {content}", os.listdir(cache),
                  [] if want else ["pkg-1_1.0"])
        os.environ["ZW_FAKE_DEB"] = "spoilt"  # a second call reads the cache, downloads nothing
        check("cached", readers.debian_package("pkg", "1:1.0", good), os.path.join(cache, "pkg-1_1.0"))
    finally:
        os.environ["PATH"] = old_path

finish()
