"""match(): spans of a pinyin query as indices into the str, whatever the
characters before them take in UTF-8, and the query's errors in
pinyin-grep's words."""

import warnings

import pytest

from mivora_pinyin import match

LINES = "胡长治\n北京大学\n会计\n重庆\n"


@pytest.mark.parametrize("query, expected", [
    ("hcz", ["胡长治"]),
    ("bjdx", ["北京大学"]),
    ("bei jing d", ["北京大"]),
    ("kuaiji", ["会计"]),
    ("huiji", ["会计"]),
    ("chongqing", ["重庆"]),
    ("zhongqing", ["重庆"]),
    ("Zhong'Qing", ["重庆"]),
    ("xyz", []),
])
def test_the_issues_queries(query, expected):
    assert [LINES[b:e] for b, e in match(LINES, query)] == expected


@pytest.mark.parametrize("text, query, expected", [
    # Characters of 1, 2, 3 and 4 bytes of UTF-8 before and between spans.
    ("😀北京x北京", "bj", [(1, 3), (4, 6)]),
    ("é𠀀ab北京大学😀北京东站", "bjd", [(4, 7), (9, 12)]),
    ("Ünï 西安 先", "xian", [(4, 6), (7, 8)]),
    ("ABC北京", "abcbj", [(0, 5)]),
    ("北京1北京", "bjbj", []),  # a digit stops a span
    ("北京北京北京", "bj", [(0, 2), (2, 4), (4, 6)]),
    ("", "bj", []),
])
def test_spans_are_str_indices_leftmost_longest(text, query, expected):
    spans = match(text, query)
    assert spans == expected
    assert all(isinstance(span, tuple) for span in spans)


def test_a_lone_surrogate_counts_as_one_character():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        assert match("\udc80北京", "bj") == [(1, 3)]
    assert caught and issubclass(caught[0].category, UnicodeWarning)


def test_classical_readings_only_when_asked():
    assert match("不", "fou") == []
    assert match("不", "fou", classical=True) == [(0, 1)]
    assert match("不", "fou", True) == [(0, 1)]


def test_a_long_text_gives_each_repeat_its_span():
    line = "😀Hello 北京大学，\n"
    text = line * 20000  # long enough to be searched without the GIL
    spans = match(text, "bjdx")
    assert spans == [(i * len(line) + 7, i * len(line) + 11) for i in range(20000)]


@pytest.mark.parametrize("query, message", [
    ("", "match(): empty query: ''"),
    (" ' ", "match(): empty query: \" ' \""),
    ("xq9", "match(): query is not pinyin: 'xq9'"),
    ("a" * 65, "match(): query longer than 64 letters and characters: "),
    ("\udc80", "match(): query is not UTF-8: "),
])
def test_bad_queries_are_value_errors(query, message):
    with pytest.raises(ValueError) as caught:
        match("北京", query)
    assert str(caught.value).startswith(message)


@pytest.mark.parametrize("args, message", [
    ((b"\xb1\xb1", "bj"), "match(): text must be str, not bytes"),
    (("北京", 1), "match(): query must be str, not int"),
    (("北京", "bj", "yes"), "match(): classical must be bool, not str"),
])
def test_wrong_types_are_type_errors(args, message):
    with pytest.raises(TypeError) as caught:
        match(*args)
    assert str(caught.value).startswith(message)
