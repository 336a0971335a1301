"""Line files: reading them, writing them, and the word lists of tools/exclusions/."""

import functools


def read_lines(path, encoding="utf-8"):
    with open(path, "rb") as f:
        return f.read().decode(encoding).splitlines()


def lines_text(lines):
    """The text of a file of these lines, a line feed after each."""
    return "".join(line + "\n" for line in lines)


def write_lines(path, lines):
    """Writes `lines` to `path`, one a line, as lines_text gives them."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(lines_text(lines))


def read_word_file(path):
    """The words of a reviewed list in tools/: whitespace-separated, '#' starts a comment."""
    words = []
    for line in read_lines(path):
        words += line.split("#", 1)[0].split()
    return words


@functools.lru_cache(maxsize=None)
def lines_once(path):
    """The lines of a file, read once per run."""
    return tuple(read_lines(path))


def read_text(path):
    return "\n".join(read_lines(path)) + "\n"
