"""The keywords of to_pinyin, syllables and slug that the filter has as
options (-s, --tone-sandhi, -t, --slug, --separator, --join-words, -a,
--classical): the same output as the filter, and the same refusals."""

import pytest

from conftest import run_filter
from mivora_pinyin import Style, slug, syllables, to_pinyin

# Texts where lines, words, punctuation, symbols and other scripts meet.
TEXTS = {
    "mixed lines": "Hello 世界 iPhone手机 3个人\n他说：“你好。”\n",
    "no final line feed": "银行行长\r\n爱好",
    "words and tones": "为了一个不是重庆西安\n",
    "symbols": "Ａ①Θ，😀\ufeff汉\n",
    "blank lines": "\n\n汉字\n",
}

# Keywords and the filter's options that mean the same.
OPTIONS = [
    ({"style": "marks"}, ["-s", "marks"]),
    ({"style": "numbers", "phrases": True}, ["-s", "numbers", "-p"]),
    ({"style": "zhuyin", "initials": True}, ["-s", "zhuyin", "-i"]),
    ({"style": "initials", "keep": True}, ["-s", "initials", "-k"]),
    ({"style": "finals", "mark_unknown": True}, ["-s", "finals", "-u"]),
    ({"style": "marks", "tone_sandhi": True, "phrases": True},
     ["-s", "marks", "--tone-sandhi", "-p"]),
    ({"keep_text": True}, ["-t"]),
    ({"keep_text": True, "separator": "_", "style": "numbers"},
     ["-t", "--separator=_", "-s", "numbers"]),
    ({"keep_text": True, "phrases": True, "join_words": True, "style": "marks"},
     ["-t", "-p", "--join-words", "-s", "marks"]),
    ({"keep_text": True, "max_len": 9}, ["-t", "-n9"]),
    ({"phrases": True, "join_words": True}, ["-p", "--join-words"]),
    ({"all_readings": True}, ["-a"]),
    ({"all_readings": True, "initials": True, "style": "marks"}, ["-a", "-i", "-s", "marks"]),
    ({"classical": True, "keep_text": True}, ["--classical", "-t"]),
]


def without_added_line_feed(text, output):
    if text and not text.endswith("\n"):
        return output.removesuffix("\n")
    return output


@pytest.mark.parametrize("keywords,options", OPTIONS, ids=lambda o: str(o))
@pytest.mark.parametrize("text", TEXTS.values(), ids=TEXTS.keys())
def test_to_pinyin_equals_the_filter_with_the_same_options(text, keywords, options):
    expected = without_added_line_feed(text, run_filter(text, *options))
    assert to_pinyin(text, **keywords) == expected


SLUGS = [
    ((), {}, ["--slug"]),
    (("_",), {"phrases": True, "join_words": True}, ["--slug", "--separator=_", "-p", "--join-words"]),
    ((), {"style": "numbers"}, ["--slug", "-s", "numbers"]),
]


@pytest.mark.parametrize("arguments,keywords,options", SLUGS, ids=lambda o: str(o))
@pytest.mark.parametrize("text", TEXTS.values(), ids=TEXTS.keys())
def test_slug_equals_the_filters_slug(text, arguments, keywords, options):
    expected = without_added_line_feed(text, run_filter(text, *options))
    assert slug(text, *arguments, **keywords) == expected


def test_the_default_output_is_what_it_was():
    # Every new keyword at its default leaves the conversion as it was.
    text = TEXTS["mixed lines"] + TEXTS["symbols"]
    defaults = {"style": "plain", "tone_sandhi": False, "keep_text": False,
                "join_words": False, "separator": None, "all_readings": False,
                "classical": False}
    assert to_pinyin(text, **defaults) == to_pinyin(text) == run_filter(text)
    assert syllables(text, style="plain", all_readings=False) == syllables(text)


@pytest.mark.parametrize(
    "text,keywords,expected",
    [
        ("重庆", {}, [["zhong", "chong"], ["qing"]]),
        ("重庆", {"initials": True}, [["z", "c"], ["q"]]),
        ("重庆", {"style": "marks"}, [["zhòng", "chóng"], ["qìng"]]),
        ("重庆", {"phrases": True}, [["chong", "zhong"], ["qing"]]),
        ("为", {"style": "numbers"}, [["wei4", "wei2"]]),
        ("为", {}, [["wei"]]),  # wèi and wéi are one text without tones
        ("A①😀", {}, [["1"], []]),
        ("", {}, []),
    ],
)
def test_syllables_with_every_reading_gives_a_list_per_character(text, keywords, expected):
    assert syllables(text, all_readings=True, **keywords) == expected


def test_classical_readings_follow_the_modern_ones():
    modern = syllables("重", all_readings=True)[0]
    classical = syllables("重", classical=True)[0]
    assert classical[: len(modern)] == modern and len(classical) > len(modern)
    assert syllables("重", all_readings=False, classical=True) == [classical]


@pytest.mark.parametrize("text", ["重庆银行行长", "中华人民共和国", "长还行，重①Θ"])
@pytest.mark.parametrize("keywords", [{}, {"phrases": True}, {"classical": True}])
def test_every_reading_joined_equals_to_pinyin_with_every_reading(text, keywords):
    entries = syllables(text, all_readings=True, **keywords)
    joined = " ".join("/".join(entry) for entry in entries).strip(" ")
    assert joined == to_pinyin(text, all_readings=True, **keywords)


def test_syllables_writes_each_style():
    assert syllables("中国鱼", style="marks") == ["zhōng", "guó", "yú"]
    assert syllables("中国鱼", style="initials") == ["zh", "g", None]
    assert syllables("一个", style="marks", phrases=True, tone_sandhi=True) == ["yí", "gè"]


STYLES = "plain, marks, numbers, first, initials, finals, zhuyin"


@pytest.mark.parametrize(
    "call,error,message",
    [
        (lambda: to_pinyin("汉", style="bogus"), ValueError,
         f"to_pinyin(): unknown style: 'bogus' (use {STYLES})"),
        (lambda: syllables("汉", style="Marks"), ValueError,
         f"syllables(): unknown style: 'Marks' (use {STYLES})"),
        (lambda: slug("汉", style=""), ValueError, f"slug(): unknown style: '' (use {STYLES})"),
        (lambda: to_pinyin("汉", style=1), TypeError, "to_pinyin(): style must be str, not int"),
        (lambda: to_pinyin("汉", style=Style.TONE), TypeError,
         "to_pinyin(): style must be str, not Style"),
        (lambda: syllables("汉", style=None), TypeError,
         "syllables(): style must be str, not NoneType"),
        (lambda: slug("汉", style=1.5), TypeError, "slug(): style must be str or Style, not float"),
        (lambda: to_pinyin("汉", tone_sandhi=True), ValueError,
         "to_pinyin(): tone_sandhi changes tones: use it with a style that writes them "
         "(marks, numbers, zhuyin)"),
        (lambda: syllables("汉", tone_sandhi=True, style="first"), ValueError,
         "syllables(): tone_sandhi changes tones"),
        (lambda: to_pinyin("汉", join_words=True, keep_text=True), ValueError,
         "to_pinyin(): join_words needs phrases=True: words are found in phrase mode"),
        (lambda: slug("汉", join_words=True), ValueError, "slug(): join_words needs phrases=True"),
        (lambda: to_pinyin("汉", separator="_"), ValueError,
         "to_pinyin(): separator is the separator of keep_text=True and slug()"),
        (lambda: to_pinyin("汉", keep_text=True, separator="x" * 65), ValueError,
         "to_pinyin(): separator is longer than 64 bytes"),
        (lambda: slug("汉", "é" * 33), ValueError, "slug(): separator is longer than 64 bytes"),
        (lambda: slug("汉", ""), ValueError, "slug(): slug needs a separator: separator is empty"),
        (lambda: slug("汉", phrases=True, errors="ignore"), ValueError,
         "slug(): a Style, heteronym, errors and strict ask for pypinyin's slug; a style name, "
         "phrases, join_words and tone_sandhi for the slug of the text: choose one"),
        (lambda: slug("汉", style=Style.TONE, join_words=True), ValueError, "slug(): a Style"),
        (lambda: slug("汉", 1), TypeError, "slug(): separator must be str, not int"),
        (lambda: slug("汉", None), TypeError, "slug(): separator must be str, not NoneType"),
        (lambda: to_pinyin("汉", keep_text=True, separator=b"_"), TypeError,
         "to_pinyin(): separator must be str or None, not bytes"),
        (lambda: to_pinyin("汉", keep_text="yes"), TypeError,
         "to_pinyin(): keep_text must be bool, not str"),
        (lambda: to_pinyin("汉", join_words=None), TypeError,
         "to_pinyin(): join_words must be bool, not NoneType"),
        (lambda: syllables("汉", all_readings="no"), TypeError,
         "syllables(): all_readings must be bool, not str"),
        (lambda: syllables("汉", classical=[]), TypeError,
         "syllables(): classical must be bool, not list"),
        (lambda: to_pinyin("汉", bogus=True), TypeError,
         "'bogus' is an invalid keyword argument for to_pinyin()"),
        (lambda: syllables("汉", keep_text=True), TypeError,
         "'keep_text' is an invalid keyword argument for syllables()"),
        (lambda: slug("汉", max_len=3), TypeError,
         "'max_len' is an invalid keyword argument for slug()"),
        (lambda: to_pinyin(), TypeError, "to_pinyin() missing required argument 'text' (pos 1)"),
        (lambda: to_pinyin("汉", text="字"), TypeError,
         "to_pinyin() got multiple values for argument 'text'"),
        (lambda: slug("汉", "-", separator="_"), TypeError,
         "slug() got multiple values for argument 'separator'"),
        (lambda: slug("汉", "-", "marks"), TypeError,
         "slug() takes at most 2 positional arguments (3 given)"),
        (lambda: to_pinyin("汉", True), TypeError,
         "to_pinyin() takes at most 1 positional argument (2 given)"),
        (lambda: slug(b"\xba\xba"), TypeError, "slug(): text must be str, not bytes"),
    ],
)
def test_refuses_what_makes_no_sense_with_the_filters_reason(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error
    assert str(raised.value).startswith(message)

