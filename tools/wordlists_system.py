"""Where the word-list generator finds what is installed on the machine: the
files of the Debian packages it reads and the npm cache.

ZW_SYSTEM_ROOT, when set, stands for / in every such path. The generator's
tests point it at a folder that does not exist, so that a rule that reaches
an installed package fails there on every machine, whether the package is
installed or not."""

import os

SYSTEM_ROOT = os.environ.get("ZW_SYSTEM_ROOT")


def installed(path):
    """The absolute `path`, under ZW_SYSTEM_ROOT when it is set."""
    return os.path.join(SYSTEM_ROOT, path.lstrip("/")) if SYSTEM_ROOT else path
