"""to_pinyin: str in, the filter's pinyin out, with the filter's options as
keywords."""

import itertools
import random
import warnings

import pytest

from conftest import load_cases, run_filter
from mivora_pinyin import to_pinyin

FLAGS = ("initials", "mark_unknown", "keep")


def flags_of(mode):
    return {"initials": not mode & 1, "mark_unknown": bool(mode & 2), "keep": bool(mode & 4)}


def filter_options(initials=False, mark_unknown=False, keep=False, max_len=None, phrases=False):
    options = ["-i"] * initials + ["-u"] * mark_unknown + ["-k"] * keep + ["-p"] * phrases
    return options + ([] if max_len is None else [f"-n{max_len}"])


def text_cases():
    """The case table's rows that a str can express: GBK that decodes, one
    line, and a mode of the three flags."""
    for case in load_cases():
        data, mode, max_len, expected = case.values
        # A cut below 0 is text_to_pinyin's alone: to_pinyin refuses it.
        if not 0 <= mode <= 7 or max_len < 0 or b"\n" in data or b"\r" in data:
            continue
        try:
            text, result = data.decode("gbk"), expected.decode("gbk")
        except UnicodeDecodeError:
            continue  # bytes that are no GBK text have no str
        yield pytest.param(text, mode, max_len, result, id=case.id)


@pytest.mark.parametrize("text,mode,max_len,expected", text_cases())
def test_gives_the_result_of_each_case(text, mode, max_len, expected):
    assert to_pinyin(text, **flags_of(mode), max_len=max_len) == expected


# Texts at the edges of the filter's line handling and of the UTF-8/GBK layer.
EDGE_TEXTS = {
    "empty": "",
    "one line": "汉字转拼音",
    "line feed only": "\n",
    "blank lines": "\n\n\n",
    "ends with a line feed": "中国\n汉字\n",
    "no final line feed": "中国\n汉字",
    "CR LF": "中国\r\n汉字\r\n",
    "lone CR inside a line": "中\r国\n",
    "CR at the very end": "汉字\r",
    "CR CR LF": "汉\r\r\n字",
    "byte order mark": "\ufeff汉字\n",
    "byte order mark alone": "\ufeff",
    "byte order mark inside": "汉\ufeff字",
    "outside GBK": "汉😀字\n𠀀\n",
    "full-width and symbols": "Ａ，①Θ︵。\n",
    "mixed": "Hello, 世界! 2024年 abc汉def\n\t 汉 \n",
    "only spaces": "   \n\t\n",
}


@pytest.mark.parametrize("max_len", [None, 5])
@pytest.mark.parametrize("mode", range(8))
@pytest.mark.parametrize("text", EDGE_TEXTS.values(), ids=EDGE_TEXTS.keys())
def test_equals_the_filter_less_its_added_line_feed(text, mode, max_len):
    options = {**flags_of(mode), "max_len": max_len}
    expected = run_filter(text, *filter_options(**options))
    if text and text.lstrip("\ufeff") and not text.endswith("\n"):
        expected = expected.removesuffix("\n")
    assert to_pinyin(text, **options) == expected


# Words of the phrase table where lines, blanks, kept bytes and the cut meet
# them; a character alone may read otherwise in phrase mode than in the table.
PHRASE_TEXTS = {
    "words": "银行 行走 重庆\n",
    "traditional": "這個會議很重要，銀行。\n",
    "word cut by a line feed": "银\n行\n",
    "word cut by CR LF": "重\r\n庆",
    "word cut by a lone CR": "重\r庆\n",
    "word cut by ASCII": "银a行 重1庆",
    "word cut by a character outside GBK": "重😀庆",
    "characters alone": "行\n长\n还",
    "longest word wins": "中华人民共和国成立\n",
    "word after a byte order mark": "\ufeff银行",
    "words and symbols": "Ａ银行①重庆Θ\t\n",
}


@pytest.mark.parametrize("max_len", [None, 4, 9])
@pytest.mark.parametrize("mode", range(8))
@pytest.mark.parametrize("text", PHRASE_TEXTS.values(), ids=PHRASE_TEXTS.keys())
def test_with_phrases_equals_the_filter_with_p(text, mode, max_len):
    options = {**flags_of(mode), "max_len": max_len, "phrases": True}
    expected = run_filter(text, *filter_options(**options))
    if not text.endswith("\n"):
        expected = expected.removesuffix("\n")
    assert to_pinyin(text, **options) == expected


def test_phrases_change_only_the_syllables():
    assert to_pinyin("银行 行走 重庆") == "yin hang hang zou zhong qing"
    assert to_pinyin("银行 行走 重庆", phrases=True) == "yin hang xing zou chong qing"
    assert to_pinyin("行走", phrases=True, initials=True) == "x z"
    assert to_pinyin("行走", phrases=False) == to_pinyin("行走")


def test_equals_the_filter_across_its_internal_blocks():
    # Text goes through in blocks of 256 KiB of UTF-8: a CR LF, a character
    # and a line may each be cut by a block's end.
    block = 256 * 1024
    rng = random.Random(14)
    alphabet = "汉字转拼音中国，。ab 1Ａ😀\r\n\n"
    pieces = []
    for cut_inside in ("\r\n", "汉", "😀"):
        filler = "a" * (block - 1)
        pieces.append(filler + cut_inside + "\n")
    # A word of the phrase table cut by a block's end: 银 is its last
    # character, 行 the first of the next.
    pieces.append("a" * (block - 3) + "银行\n")
    pieces.append("".join(rng.choice(alphabet) for _ in range(3 * block)))
    text = "".join(pieces)
    for options in (
        {},
        {"keep": True, "mark_unknown": True},
        {"phrases": True},
        {"phrases": True, "keep": True, "initials": True},
    ):
        expected = run_filter(text, *filter_options(**options))
        assert to_pinyin(text, **options) == expected.removesuffix("\n")


@pytest.mark.parametrize(
    "text,expected",
    [
        ("汉\udc80字", "han ? zi"),
        ("\ud800", "?"),
        ("汉\udfff\ud800字", "han ? ? zi"),
    ],
)
def test_lone_surrogate_is_a_character_without_reading_and_warns(text, expected):
    with pytest.warns(UnicodeWarning, match="lone surrogate"):
        assert to_pinyin(text, mark_unknown=True) == expected
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(UnicodeWarning):
            to_pinyin(text)


@pytest.mark.parametrize(
    "call,message",
    [
        (lambda: to_pinyin(b"\xba\xba"), "text must be str, not bytes (decode the bytes first"),
        (lambda: to_pinyin(None), "text must be str, not NoneType"),
        (lambda: to_pinyin(["汉"]), "text must be str, not list"),
        (lambda: to_pinyin("汉", initials="no"), "initials must be bool, not str"),
        (lambda: to_pinyin("汉", mark_unknown=None), "mark_unknown must be bool, not NoneType"),
        (lambda: to_pinyin("汉", keep=1.0), "keep must be bool, not float"),
        (lambda: to_pinyin("汉", max_len="255"), "max_len must be int, not str"),
        (lambda: to_pinyin("汉", max_len=True), "max_len must be int, not bool"),
        (lambda: to_pinyin("汉", phrases="yes"), "phrases must be bool, not str"),
    ],
)
def test_refuses_wrong_types_with_a_clear_message(call, message):
    with pytest.raises(TypeError) as raised:
        call()
    assert str(raised.value).startswith("to_pinyin(): " + message)


def test_flags_are_keyword_only():
    with pytest.raises(TypeError):
        to_pinyin("汉", True)


def test_any_max_len_of_0_or_more_is_taken():
    assert to_pinyin("汉字", max_len=2**100) == "han zi"
    assert to_pinyin("汉字", max_len=0) == ""
    assert to_pinyin("汉字\n汉字", max_len=3) == "han\nhan"


@pytest.mark.parametrize("max_len", [-1, -(2**100)])
def test_max_len_below_0_is_a_value_error_as_the_filters_n(max_len):
    # The filter's -n -5 is a usage error; to_pinyin once returned "".
    with pytest.raises(ValueError, match=r"to_pinyin\(\): invalid max_len: -\d+ \(a number of bytes, 0 or more\)"):
        to_pinyin("汉字", max_len=max_len)


def test_flags_take_ints_for_their_truth():
    assert to_pinyin("汉字", initials=1) == "h z"
    assert to_pinyin("汉字", initials=0) == "han zi"


def test_converts_a_text_of_100_megabytes():
    line = "汉字转拼音，Hello 2024\n"  # 33 bytes of UTF-8
    count = 100_000_000 // len(line.encode())
    text = line * count
    result = to_pinyin(text)
    assert len(result) == len("han zi zhuan pin yin  Hello2024\n") * count
    assert result == "han zi zhuan pin yin  Hello2024\n" * count
    one_line = text.replace("\n", "，")
    assert to_pinyin(one_line, initials=True) == ("h z z p y  Hello2024 " * count).rstrip()
