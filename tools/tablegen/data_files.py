"""The one line format that every file in tools/data/ shares, and the fault
that reading any input raises.

A line is KEY VALUE separated by blanks (a file may ask for more than one
VALUE: KEY CHARACTER ORIGINAL MENDED); "#" to the end of the line is a
comment and blank lines are ignored. A fault names the file and line, so the
generator can stop at the first one with a message that says where it is.
"""

import re
from dataclasses import dataclass

# The VALUE of a slot or cell that has no reading.
NO_TEXT = "none"
CODE_PATTERN = re.compile(r"[0-9A-F]{4}")


class DataError(Exception):
    """A fault in the input data; the message names where it is."""


@dataclass(frozen=True)
class Entry:
    """One line of a data file: its KEY, its values and the comment after
    them, if any (the note of a line, kept for files that print it)."""

    file: str
    line: int
    key: str
    values: tuple
    note: str = ""

    @property
    def value(self):
        """The one VALUE of a KEY VALUE line."""
        return self.values[0]

    def where(self):
        return f"{self.file}:{self.line}"

    def fail(self, message):
        raise DataError(f"{self.where()}: {message}")


def read_data(data_dir, name, value_names=("VALUE",), repeated=False):
    """Reads the data file NAME into its entries, in file order. Each line
    holds a KEY and one value for each of VALUE_NAMES; with REPEATED, the
    last of them may repeat (KEY VALUE...). A line of another shape, a
    duplicate KEY or a file without entries is an error."""
    path = data_dir / name
    entries = []
    seen = {}
    try:
        stream = open(path, encoding="utf-8")
    except OSError as error:
        raise DataError(f"{name}: {error.strerror}") from error
    with stream:
        for number, text in enumerate(stream, start=1):
            data, _, note = text.partition("#")
            fields = data.split()
            if not fields:
                continue
            if len(fields) != 1 + len(value_names) and not (
                repeated and len(fields) > len(value_names)
            ):
                shape = " ".join(("KEY", *value_names)) + ("..." if repeated else "")
                raise DataError(f"{name}:{number}: expected {shape}, got {text.strip()!r}")
            entry = Entry(name, number, fields[0], tuple(fields[1:]), note.strip())
            if entry.key in seen:
                entry.fail(f"duplicate key {entry.key} (first at line {seen[entry.key]})")
            seen[entry.key] = number
            entries.append(entry)
    if not entries:
        raise DataError(f"{name}: no entries")
    return entries


def parse_code(entry, text=None):
    """(lead, trail) of a double-byte code written as four upper-case hex
    digits, lead first: the entry's KEY, or TEXT taken from it."""
    text = entry.key if text is None else text
    if not CODE_PATTERN.fullmatch(text):
        entry.fail(f"{text!r} is no code of four upper-case hex digits")
    return int(text[:2], 16), int(text[2:], 16)
