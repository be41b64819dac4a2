"""The shared table of cases of the text layouts and slugs
(tests/data/text_layout_cases.txt), read by the C++ tests too, through
to_pinyin(keep_text=True) and slug()."""

import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "data"))
from case_tables import layout_cases  # noqa: E402

from mivora_pinyin import slug, to_pinyin  # noqa: E402

CASES = [pytest.param(case, id=case.ident) for case in layout_cases()]


@pytest.mark.parametrize("case", CASES)
def test_each_case(case):
    if case.layout == "text":
        assert to_pinyin(case.text, keep_text=True, **case.options) == case.expected
    else:
        options = dict(case.options)
        separator = options.pop("separator", "-")
        assert slug(case.text, separator, **options) == case.expected


def test_the_table_is_read():
    assert len(CASES) >= 10
