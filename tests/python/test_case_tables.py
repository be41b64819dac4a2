"""The shared tables of cases of the output styles and of the text layouts,
read by the C++ tests too, through to_pinyin(style=...),
to_pinyin(keep_text=True) and slug()."""

import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "data"))
from case_tables import layout_cases, style_cases  # noqa: E402

from mivora_pinyin import slug, syllables, to_pinyin  # noqa: E402

STYLE_CASES = [pytest.param(case, id=case.ident) for case in style_cases()]
LAYOUT_CASES = [pytest.param(case, id=case.ident) for case in layout_cases()]


@pytest.mark.parametrize("case", STYLE_CASES)
def test_each_style_case_through_to_pinyin(case):
    assert to_pinyin(case.text, **case.options) == case.expected


@pytest.mark.parametrize(
    "case", [case for case in STYLE_CASES if not any(c.isascii() for c in case.values[0].text)]
)
def test_each_style_case_through_syllables(case):
    # The entries of syllables are the texts that to_pinyin joins (where
    # no ASCII, which has no entry, stands among them).
    entries = syllables(case.text, **case.options)
    assert " ".join(entry or "" for entry in entries) == case.expected


@pytest.mark.parametrize("case", LAYOUT_CASES)
def test_each_layout_case(case):
    if case.layout == "text":
        assert to_pinyin(case.text, keep_text=True, **case.options) == case.expected
    else:
        options = dict(case.options)
        separator = options.pop("separator", "-")
        assert slug(case.text, separator, **options) == case.expected


def test_the_tables_are_read():
    # A table that a change of format made unreadable would give no case.
    assert len(STYLE_CASES) >= 10 and len(LAYOUT_CASES) >= 10
