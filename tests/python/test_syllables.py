"""syllables: one reading, or None, per double-byte character."""

import pytest

from mivora_pinyin import syllables, to_pinyin


@pytest.mark.parametrize(
    "text,initials,expected",
    [
        ("王小明", False, ["wang", "xiao", "ming"]),
        ("王小明", True, ["w", "x", "m"]),
        ("", False, []),
        ("abc 123\n", False, []),
        ("A座，①号", False, ["zuo", None, "1", "hao"]),
        ("ＡＢ１ａ", True, ["A", "B", "1", "a"]),
        ("Θ⑩", True, ["th", "10"]),
        ("汉。字", False, ["han", None, "zi"]),
        ("汉😀字𠀀", False, ["han", None, "zi", None]),
        ("\ufeff汉", False, [None, "han"]),
    ],
)
def test_gives_one_entry_per_double_byte_character(text, initials, expected):
    assert syllables(text, initials=initials) == expected


@pytest.mark.parametrize(
    "text",
    ["汉字转拼音", "中华人民共和国", "汉。，字①Θ︵Ａ", "貓說開", "㐀䶵𠀀😀"],
)
@pytest.mark.parametrize("initials", [False, True])
def test_joined_with_spaces_equals_to_pinyin_of_the_same_characters(text, initials):
    entries = syllables(text, initials=initials)
    joined = " ".join(entry or "" for entry in entries).strip(" ")
    assert joined == to_pinyin(text, initials=initials)


@pytest.mark.parametrize(
    "text,initials,expected",
    [
        ("银行 行走 重庆", False, ["yin", "hang", "xing", "zou", "chong", "qing"]),
        ("銀行", False, ["yin", "hang"]),
        ("行走", True, ["x", "z"]),
        ("行", False, ["xing"]),
        ("银a行", False, ["yin", "xing"]),
        ("银\n行", False, ["yin", "xing"]),
        ("重😀庆", False, ["zhong", None, "qing"]),
        ("A座，①号", False, ["zuo", None, "1", "hao"]),
        ("", False, []),
    ],
)
def test_with_phrases_gives_the_reading_that_words_choose(text, initials, expected):
    assert syllables(text, initials=initials, phrases=True) == expected


@pytest.mark.parametrize(
    "text",
    ["银行行走重庆", "這個會議很重要", "中华人民共和国成立", "长还行。重庆①Θ", "銀行長長"],
)
@pytest.mark.parametrize("initials", [False, True])
def test_with_phrases_joined_with_spaces_equals_to_pinyin_with_phrases(text, initials):
    entries = syllables(text, initials=initials, phrases=True)
    joined = " ".join(entry or "" for entry in entries).strip(" ")
    assert joined == to_pinyin(text, initials=initials, phrases=True)


def test_with_phrases_a_long_text_shares_readings_and_still_chooses():
    # Past 64 characters the list shares one str per reading: the readings
    # that words choose must not be taken for the characters' own.
    text = "银行行走" * 100
    assert syllables(text, phrases=True) == ["yin", "hang", "xing", "zou"] * 100
    assert syllables(text) == ["yin", "hang", "hang", "zou"] * 100


def test_lone_surrogate_has_an_entry_without_reading():
    with pytest.warns(UnicodeWarning):
        assert syllables("汉\udc80") == ["han", None]


@pytest.mark.parametrize(
    "call,message",
    [
        (lambda: syllables(b"\xba\xba"), "text must be str, not bytes"),
        (lambda: syllables("汉", initials="yes"), "initials must be bool, not str"),
        (lambda: syllables("汉", phrases=None), "phrases must be bool, not NoneType"),
    ],
)
def test_refuses_wrong_types_with_a_clear_message(call, message):
    with pytest.raises(TypeError) as raised:
        call()
    assert str(raised.value).startswith("syllables(): " + message)

