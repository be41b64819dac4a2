"""Reads the case tables of the output styles (style_cases.txt) and of the
text layouts (text_layout_cases.txt) for the Python tests. Each file's header
gives its format; tests/core/StylesTest.cpp and tests/core/TextLayoutTest.cpp
read them the same way for the C++ tests."""

from pathlib import Path
from typing import NamedTuple

DATA = Path(__file__).resolve().parent


class StyleCase(NamedTuple):
    ident: str
    style: str
    options: dict
    text: str
    expected: str


class LayoutCase(NamedTuple):
    ident: str
    layout: str  # "text" or "slug"
    style: str
    options: dict
    text: str
    expected: str


def _rows(name, fields):
    """The rows of a table as lists of fields, each with where it stands."""
    path = DATA / name
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        row = line.split("\t")
        if len(row) != fields:
            raise ValueError(f"{path}:{number}: {len(row)} fields, not {fields}")
        yield f"{path.name}:{number}", row


def _options(field, where, separator_allowed):
    """The OPTIONS field as keywords of to_pinyin."""
    keywords = {"style": None}
    if field == "-":
        return keywords
    for option in field.split(","):
        if option == "phrases":
            keywords["phrases"] = True
        elif option == "sandhi":
            keywords["tone_sandhi"] = True
        elif option == "initials":
            keywords["initials"] = True
        elif option == "join":
            keywords["join_words"] = True
        elif separator_allowed and option.startswith("separator="):
            keywords["separator"] = option.removeprefix("separator=")
        else:
            raise ValueError(f"{where}: unknown option {option!r}")
    return keywords


def _unescaped(field, where):
    """\\n and \\\\ of a layout case's text."""
    out, at = [], 0
    while at < len(field):
        if field[at] == "\\":
            if field[at + 1 : at + 2] == "n":
                out.append("\n")
            elif field[at + 1 : at + 2] == "\\":
                out.append("\\")
            else:
                raise ValueError(f"{where}: a backslash neither \\n nor \\\\: {field!r}")
            at += 2
        else:
            out.append(field[at])
            at += 1
    return "".join(out)


def style_cases():
    for where, (ident, style, options, text, expected) in _rows("style_cases.txt", 5):
        keywords = _options(options, where, False)
        keywords["style"] = style
        yield StyleCase(ident, style, keywords, text, expected)


def layout_cases():
    for where, (ident, layout, style, options, text, expected) in _rows(
        "text_layout_cases.txt", 6
    ):
        if layout not in ("text", "slug"):
            raise ValueError(f"{where}: unknown layout {layout!r}")
        keywords = _options(options, where, True)
        keywords["style"] = style
        yield LayoutCase(
            ident, layout, style, keywords, _unescaped(text, where), _unescaped(expected, where)
        )
