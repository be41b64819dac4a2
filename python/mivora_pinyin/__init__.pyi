"""Hanyu Pinyin of Chinese text: "汉字转拼音" gives "han zi zhuan pin yin"."""

import os
from collections.abc import Mapping, Sequence
from enum import IntEnum
from typing import Callable, Literal, final, overload

__version__: str

class Style(IntEnum):
    """The styles of lazy_pinyin, pinyin and slug, with pypinyin's names and
    numbers."""

    NORMAL = 0
    TONE = 1
    TONE2 = 2
    INITIALS = 3
    FIRST_LETTER = 4
    FINALS = 5
    FINALS_TONE = 6
    FINALS_TONE2 = 7
    TONE3 = 8
    FINALS_TONE3 = 9

@final
class Words:
    """The user's own words: a list of words with their readings, which the
    conversions prefer to their own (words=). Immutable; shareable between
    threads; pickles as its text."""

    def __init__(self, mapping: Mapping[str, str | Sequence[str]] | None = None) -> None: ...
    @staticmethod
    def from_text(text: str, name: str = "<text>") -> Words: ...
    @staticmethod
    def from_file(path: str | bytes | os.PathLike[str] | os.PathLike[bytes]) -> Words: ...
    @property
    def name(self) -> str: ...
    def __len__(self) -> int: ...

_Words = Words | Sequence[Words] | None
_StyleName = Literal["plain", "marks", "numbers", "first", "initials", "finals", "zhuyin"]
_Errors = Literal["default", "ignore", "replace"] | Callable[[str], str | list[str] | None]

def to_pinyin(
    text: str,
    *,
    initials: bool = False,
    mark_unknown: bool = False,
    keep: bool = False,
    max_len: int | None = None,
    phrases: bool = False,
    style: _StyleName = "plain",
    tone_sandhi: bool = False,
    keep_text: bool = False,
    join_words: bool = False,
    separator: str | None = None,
    all_readings: bool = False,
    classical: bool = False,
    words: _Words = None,
    names: bool = False,
) -> str:
    """The pinyin of text, exactly as the filter `pinyin` writes it: one line
    of pinyin for each line of text, ending with a line feed exactly when text
    does. The keywords are the filter's options (-i, -u, -k, -n, -p, -s,
    --tone-sandhi, -t, --join-words, --separator, -a, --classical)."""

@overload
def syllables(
    text: str,
    *,
    initials: bool = False,
    phrases: bool = False,
    style: _StyleName = "plain",
    tone_sandhi: bool = False,
    all_readings: Literal[False] = False,
    classical: Literal[False] = False,
    words: _Words = None,
    names: bool = False,
) -> list[str | None]: ...
@overload
def syllables(
    text: str,
    *,
    initials: bool = False,
    phrases: bool = False,
    style: _StyleName = "plain",
    tone_sandhi: bool = False,
    all_readings: Literal[True],
    classical: bool = False,
    words: _Words = None,
    names: bool = False,
) -> list[list[str]]: ...
@overload
def syllables(
    text: str,
    *,
    initials: bool = False,
    phrases: bool = False,
    style: _StyleName = "plain",
    tone_sandhi: bool = False,
    all_readings: bool = False,
    classical: Literal[True],
    words: _Words = None,
    names: bool = False,
) -> list[list[str]]: ...
@overload
def syllables(
    text: str,
    *,
    initials: bool = False,
    phrases: bool = False,
    style: _StyleName = "plain",
    tone_sandhi: bool = False,
    all_readings: bool = False,
    classical: bool = False,
    words: _Words = None,
    names: bool = False,
) -> list[str | None] | list[list[str]]:
    """One entry for each double-byte character (in GBK terms) of text: its
    reading (with phrases, the one its word chooses), or None where it has
    none; with all_readings or classical, a list of every reading, [] where
    it has none."""

def slug(
    text: str,
    separator: str = "-",
    *,
    style: _StyleName | Style = "plain",
    phrases: bool = False,
    join_words: bool = False,
    tone_sandhi: bool = False,
    heteronym: bool = False,
    errors: _Errors = "default",
    strict: bool = True,
    words: _Words = None,
    names: bool = False,
) -> str:
    """A slug of text: syllables, letters and digits in lower case, one
    separator for each run of anything else. With a Style, heteronym, errors
    or strict: pypinyin's slug, the items of lazy_pinyin joined by
    separator."""

def lazy_pinyin(
    text: str,
    style: Style | int = Style.NORMAL,
    errors: _Errors = "default",
    strict: bool = True,
    v_to_u: bool = False,
    neutral_tone_with_five: bool = False,
    tone_sandhi: bool = False,
    *,
    words: _Words = None,
    names: bool = False,
) -> list[str]:
    """One str for each Chinese character of text and one for each run of the
    rest, as pypinyin's lazy_pinyin; words choose the readings."""

def pinyin(
    text: str,
    style: Style | int = Style.TONE,
    heteronym: bool = False,
    errors: _Errors = "default",
    strict: bool = True,
    v_to_u: bool = False,
    neutral_tone_with_five: bool = False,
    *,
    tone_sandhi: bool = False,
    words: _Words = None,
    names: bool = False,
) -> list[list[str]]:
    """A list of the readings of each Chinese character of text (every one
    with heteronym) and one for each item of a run of the rest, as pypinyin's
    pinyin."""

def match(text: str, query: str, classical: bool = False) -> list[tuple[int, int]]:
    """Where text matches a pinyin query ("bjdx", "kuaiji"): (start, end)
    indices into text, leftmost first, longest, none overlapping."""

def load_phrases_dict(
    phrases_dict: Mapping[str, Sequence[Sequence[str]]], style: Literal["default", "tone2"] = "default"
) -> None:
    """Words for lazy_pinyin, pinyin and pypinyin's slug, as pypinyin's
    load_phrases_dict; later loads add and win."""

def load_single_dict(
    pinyin_dict: Mapping[int, str], style: Literal["default", "tone2"] = "default"
) -> None:
    """Readings of single characters for lazy_pinyin, pinyin and pypinyin's
    slug, as pypinyin's load_single_dict (the first of "a,b" counts)."""

def text_to_pinyin(data: bytes | bytearray | memoryview, mode: int, max_len: int) -> bytes:
    """The conversion routine byte for byte: GBK text in, GBK pinyin out."""
