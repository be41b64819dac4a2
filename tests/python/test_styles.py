"""The shared table of cases of the output styles (tests/data/style_cases.txt),
read by the C++ tests too, through to_pinyin(style=...) and syllables."""

import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "data"))
from case_tables import style_cases  # noqa: E402

from mivora_pinyin import syllables, to_pinyin  # noqa: E402

CASES = [pytest.param(case, id=case.ident) for case in style_cases()]


@pytest.mark.parametrize("case", CASES)
def test_each_case_through_to_pinyin(case):
    assert to_pinyin(case.text, **case.options) == case.expected


@pytest.mark.parametrize(
    "case", [case for case in CASES if not any(c.isascii() for c in case.values[0].text)]
)
def test_each_case_through_syllables(case):
    # The entries of syllables are the texts that to_pinyin joins (where
    # no ASCII, which has no entry, stands among them).
    entries = syllables(case.text, **case.options)
    assert " ".join(entry or "" for entry in entries) == case.expected


def test_the_table_is_read():
    # A table that a change of format made unreadable would give no case.
    assert len(CASES) >= 10
