"""Reads text_to_pinyin_cases.txt, the cases of the conversion routine
TextToPinyin, for every Python consumer: the module's tests and the fuzz seed
corpus. The file's header gives the format; tests/core/TextToPinyinCaseFile.cpp
reads it the same way for the C++ tests."""

import re
from pathlib import Path
from typing import NamedTuple

CASES_FILE = Path(__file__).resolve().with_name("text_to_pinyin_cases.txt")


class Case(NamedTuple):
    ident: str
    text: bytes  # GBK
    mode: int
    max_len: int
    expected: bytes


_REPEAT = re.compile(r"\{([^{}]*)\}\*([0-9]+)")
_ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]{2}|\\)?")


def _expand(field, where):
    """The field with each {TEXT}*N written out N times."""
    expanded = _REPEAT.sub(lambda m: m.group(1) * int(m.group(2)), field)
    if "{" in expanded or "}" in expanded:
        raise ValueError(f"{where}: a brace outside {{TEXT}}*N: {field!r}")
    return expanded


def _unescape(field, where):
    def byte(match):
        if match.group(1) is None:
            raise ValueError(f"{where}: a backslash neither \\xHH nor \\\\: {field!r}")
        return "\\" if match.group(1) == "\\" else chr(int(match.group(1)[1:], 16))

    return _ESCAPE.sub(byte, field).encode("latin-1")


def read_cases(path=CASES_FILE):
    """The rows of the case file in order; a malformed row raises ValueError."""
    cases = []
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{path.name}:{number}"
        if not line.isascii():
            raise ValueError(f"{where}: a row is ASCII only")
        fields = line.split("\t")
        if len(fields) != 5:
            raise ValueError(f"{where}: {len(fields)} fields, not 5")
        ident, hex_text, mode, max_len, expected = fields
        if ident in seen:
            raise ValueError(f"{where}: the ID {ident!r} is taken")
        seen.add(ident)
        cases.append(
            Case(
                ident,
                bytes.fromhex(_expand(hex_text, where)),
                int(mode),
                int(max_len),
                _unescape(_expand(expected, where), where),
            )
        )
    return cases
